// The page's first load to a usable form, in Debian's Chromium, against a
// page that holds one input and one label, the least a page with a field
// costs; the bytes the server sends, with and without the fonts; and the
// time of one Calculate in the module.
//
//   node web_load.mjs SITE [ROUNDS]
//
// Run with the page's test tools installed (build-web/tests/web, whose
// node_modules it imports: NODE_PATH does not reach an ES module, so it is
// run from a copy there: cp bench/web_load.mjs build-web/tests/web/).

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch} from './browsers.mjs';
import {Server} from './site.mjs';

const [site, rounds = '20'] = process.argv.slice(2);
const floor = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrelle-floor-'));
fs.writeFileSync(path.join(floor, 'index.html'),
    '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Floor</title></head>' +
    '<body><label for="f">Frequency</label><input id="f" data-ready></body></html>');

// In the page, before any script of its own: when the form becomes usable
// (the element with data-ready is there) and when the frame that shows it
// begins, in the page's own clock from the navigation's start.
function watchReady() {
    new MutationObserver((_, observer) => {
        if (!document.querySelector('[data-ready]'))
            return;
        observer.disconnect();
        window.readyAt = performance.now();
        requestAnimationFrame(() => { window.shownAt = performance.now(); });
    }).observe(document, {subtree: true, childList: true, attributes: true, attributeFilter: ['data-ready']});
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(folder, ready) {
    const server = new Server(folder);
    const url = await server.start();
    const browser = await launch('chromium');
    const times = [];
    const readyTimes = [];
    const shownTimes = [];
    let bytes = 0;
    let fontBytes = 0;
    for (let round = 0; round < Number(rounds); ++round) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        let sent = 0;
        let fonts = 0;
        page.on('response', async response => {
            const length = (await response.buffer().catch(() => Buffer.alloc(0))).length;
            sent += length;
            if (response.url().endsWith('.woff'))
                fonts += length;
        });
        await page.evaluateOnNewDocument(watchReady);
        const start = performance.now();
        await page.goto(url);
        await page.waitForSelector(ready);
        times.push(performance.now() - start);
        await page.waitForFunction(() => window.shownAt);
        const inPage = await page.evaluate(() => [window.readyAt, window.shownAt]);
        readyTimes.push(inPage[0]);
        shownTimes.push(inPage[1]);
        bytes = sent;
        fontBytes = fonts;
        await context.close();
    }
    await browser.close();
    await server.stop();
    return {median: median(times), ready: median(readyTimes), shown: median(shownTimes), bytes, fontBytes};
}

const floorResult = await measure(floor, '[data-ready]');
const page = await measure(site, 'html[data-ready]');
const times = result => `${result.median.toFixed(1)} ms (in the page: usable at ${result.ready.toFixed(1)} ms, ` +
                       `its frame at ${result.shown.toFixed(1)} ms)`;
console.log(`floor: ${times(floorResult)}, ${floorResult.bytes} bytes`);
console.log(`page:  ${times(page)}, ${page.bytes} bytes, ${page.bytes - page.fontBytes} without fonts`);

const browser = await launch('chromium');
const server = new Server(site);
const browserPage = await browser.newPage();
await browserPage.goto(await server.start());
await browserPage.waitForSelector('html[data-ready]');
const perCalculate = await browserPage.evaluate(async () => {
    const vantrelle = await createVantrelle();
    const text = vantrelle._malloc(8);
    vantrelle.stringToUTF8('14.2', text, 8);
    const spacing = vantrelle._malloc(2);
    vantrelle.stringToUTF8('W', spacing, 2);
    const count = 20000;
    const start = performance.now();
    for (let i = 0; i < count; ++i)
        JSON.parse(vantrelle.UTF8ToString(vantrelle._vantrelle_press(2, text, spacing)));
    return (performance.now() - start) / count * 1000;
});
console.log(`one Beam Calculate in the module, read as the page reads it: ${perCalculate.toFixed(2)} µs`);
await browser.close();
await server.stop();
fs.rmSync(floor, {recursive: true, force: true});
