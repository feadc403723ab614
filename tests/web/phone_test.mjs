// The page on a phone (--browser=chromium or firefox): at 320, 360 and 390
// CSS pixels wide, portrait, with touch, the same controls in their tab
// order, every text at least 16 pixels, every button and field at least
// 44 x 44 to touch, nothing cut off and no scrolling sideways, a decimal
// keyboard for the frequencies, and a whole Calculate by taps; on a tablet,
// Form1 scaled to fit.

import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch} from './browsers.mjs';
import {Server, loadRows, options, role} from './site.mjs';

const option = options();
let browser;
let server;
let origin;

before(async () => {
    server = new Server(option.site);
    origin = await server.start();
    browser = await launch(option.browser);
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

async function openPhone(width, height) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await page.goto(origin);
    await page.waitForSelector('html[data-ready]');
    return page;
}

for (const [width, height] of [[320, 640], [360, 740], [390, 844]]) {
    test(`at ${width} x ${height} every control is whole, readable and large enough to touch`, async () => {
        const page = await openPhone(width, height);
        const found = await page.evaluate(() => {
            const html = document.documentElement;
            const controls = [...document.querySelectorAll('#form1 > *')]
                .filter(element => getComputedStyle(element).display !== 'none');
            return {
                phone: html.classList.contains('phone'),
                scrollWidth: html.scrollWidth,
                clientWidth: html.clientWidth,
                controls: controls.map(element => {
                    const box = element.getBoundingClientRect();
                    return {name: element.dataset.name, tag: element.tagName, left: box.left, right: box.right,
                            width: box.width, height: box.height,
                            fontSize: parseFloat(getComputedStyle(element).fontSize),
                            inputMode: element.inputMode, scrollWidth: element.scrollWidth,
                            clientWidth: element.clientWidth, text: element.textContent};
                }),
            };
        });
        assert.ok(found.phone, 'the phone arrangement');
        assert.ok(found.scrollWidth <= found.clientWidth, `no scrolling sideways: ${found.scrollWidth} > ${found.clientWidth}`);
        for (const control of found.controls) {
            assert.ok(control.left >= 0 && control.right <= width, `${control.name} within the screen`);
            if (control.tag === 'DIV' && control.height <= 2)
                continue; // a rule between the design bands
            assert.ok(control.fontSize >= 16, `${control.name}: text of ${control.fontSize} px`);
            if (control.tag === 'BUTTON' || control.tag === 'INPUT') {
                assert.ok(control.width >= 44 && control.height >= 44,
                          `${control.name}: ${control.width} x ${control.height}`);
            }
            assert.ok(control.scrollWidth <= control.clientWidth + 1, `${control.name} not cut off`);
        }
        for (const name of ['Text1', 'Text2', 'Text3'])
            assert.equal(found.controls.find(control => control.name === name).inputMode, 'decimal', name);
        // The focusable controls stand in their tab order.
        assert.deepEqual(found.controls.filter(control => control.tag !== 'DIV').map(control => control.name),
                         ['Command3D1', 'Command3D2', 'Command3D3', 'Text1', 'Command3D4', 'Text2', 'Command3D5',
                          'Text3', 'Text4', 'Command3D6', 'Command3D7']);
        await page.close();
    });
}

// On Form1 a field's prompt and a result's caption are the caption that
// stands left of it on its line: the one with its top whose left edge is
// nearest.
function ownCaption(rows, row) {
    const left = rows.filter(other => other.role === 'caption' && other.top === row.top && other.left < row.left);
    return left.sort((a, b) => b.left - a.left)[0];
}

for (const [width, height] of [[320, 640], [360, 740], [390, 844], [480, 854]]) {
    test(`at ${width} x ${height} every field stands beside its prompt and every result beside its caption`, async () => {
        const page = await openPhone(width, height);
        const form = await loadRows(page);
        const boxes = await page.$$eval('#form1 > *', elements => elements
            .filter(element => getComputedStyle(element).display !== 'none')
            .map(element => {
                const box = element.getBoundingClientRect();
                return {name: element.dataset.name, left: box.left, top: box.top, bottom: box.bottom};
            }));
        const named = form.rows.filter(row => ['frequency', 'spacing', 'result'].includes(row.role));
        assert.equal(named.length, 4 + 8, 'the four fields and the eight results');
        // Everything that shares the control's line on the phone, left to right.
        const lineOf = row => {
            const box = boxes.find(other => other.name === row.name);
            return boxes.filter(other => other.top < box.bottom && other.bottom > box.top)
                        .sort((a, b) => a.left - b.left).map(other => other.name).join(' ');
        };
        assert.deepEqual(named.map(lineOf), named.map(row => `${ownCaption(form.rows, row)?.name} ${row.name}`));
        await page.close();
    });
}

for (const [width, height] of [[360, 740], [390, 844]]) {
    test(`at ${width} x ${height} a whole Beam Calculate goes by taps`, async () => {
        const page = await openPhone(width, height);
        await (await page.waitForSelector(role('Beam', 'button'))).tap();
        assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Text3');
        await page.keyboard.type('14.2');
        await (await page.waitForSelector(role('Beam spacing letter', 'textbox'))).tap();
        await page.keyboard.type('W');
        await (await page.waitForSelector(role('Calculate Beam', 'button'))).tap();
        await page.waitForSelector('html:not([data-busy])');
        const shown = await page.$$eval('[data-name^="Label"]', labels => labels.map(label => label.textContent));
        assert.ok(shown.includes('Beam Antenna Design - Freq: 14.2 MHZ'));
        assert.ok(shown.includes(' 35 FT.  2 IN.'));
        await page.close();
    });
}

// Firefox under WebDriver BiDi is given no touch screen to emulate: neither
// (pointer: coarse) nor navigator.maxTouchPoints says there is one.
test('on a tablet Form1 is scaled to fit, its controls where the table puts them',
     {skip: option.browser === 'firefox' && 'Firefox under WebDriver BiDi emulates no touch screen'}, async () => {
    const page = await openPhone(1024, 1366);
    const found = await page.evaluate(() => ({
        scaled: document.documentElement.classList.contains('scaled'),
        box: document.getElementById('form1').getBoundingClientRect().toJSON(),
        button: document.querySelector('[data-name="Command3D7"]').getBoundingClientRect().toJSON(),
    }));
    assert.ok(found.scaled);
    const scale = 1024 / 644;
    assert.ok(Math.abs(found.box.width - 644 * scale) < 0.5);
    assert.ok(Math.abs(found.button.left - 32 * scale) < 0.5 && Math.abs(found.button.top - 400 * scale) < 0.5);
    await page.close();
});
