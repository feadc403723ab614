// The page in a real browser (--browser=chromium or firefox), served from a
// server of the test's own on 127.0.0.1, as a user meets it on a screen as
// wide as Form1 at 100 %: its results against the native terminal's, typed
// and pressed; the module in the page over the whole corpus; the odd texts;
// the entry error, the selection, the keys, the beep; Form1's boxes, its
// pictures and its pixels against the window's; the Content Security Policy
// and the requests; axe-core and the accessibility tree; End Program; and
// the unpacked zip from file://. Controls are found by role and accessible
// name, the labels by their name in the layout table.

import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {launch} from './browsers.mjs';
import {Server, compareJudges, designs, loadRows, nativeOutcomes, oddTexts, options, pageOutcome, role} from './site.mjs';

const option = options();
const require = createRequire(import.meta.url);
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

// A control of the page found by its role and accessible name, once a page:
// the page makes its controls once and never replaces them, so the handle
// stays good, and a query by role and name is a walk of the accessibility
// tree (about 0.3 s in Firefox over WebDriver BiDi, 17 ms in Chromium). The
// first lookup waits for the control, as one inside the Entry Error box is
// there only while the box is open.
const controls = new WeakMap();
async function control(page, name, kind) {
    if (!controls.has(page))
        controls.set(page, new Map());
    const found = controls.get(page);
    const key = `${kind} ${name}`;
    if (!found.has(key))
        found.set(key, await page.waitForSelector(role(name, kind)));
    return found.get(key);
}

// Waits in the page until the command has ended (no data-busy on the root)
// or, with orMessage, waits on its Entry Error box: one call, where
// waitForSelector polls with several (about 45 ms a wait in Firefox over
// WebDriver BiDi).
function commandEnded(page, {orMessage = false} = {}) {
    return page.evaluate(orMessage => new Promise(resolve => {
        const root = document.documentElement;
        const dialog = document.getElementById('entry-error');
        const ended = () => !root.dataset.busy || (orMessage && dialog.open);
        if (ended())
            return resolve();
        const observer = new MutationObserver(() => {
            if (ended()) {
                observer.disconnect();
                resolve();
            }
        });
        observer.observe(root, {subtree: true, attributes: true, attributeFilter: ['data-busy', 'open']});
    }), orMessage);
}

// A new page of the site, ready to use: every request and every breach of
// the Content Security Policy recorded, each oscillator counted as it starts.
async function openPage({viewport, url = origin} = {}) {
    const page = await browser.newPage();
    if (viewport)
        await page.setViewport(viewport);
    const requests = [];
    page.on('request', request => requests.push(request.url()));
    await page.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', event =>
            window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
        window.oscillators = 0;
        const start = OscillatorNode.prototype.start;
        OscillatorNode.prototype.start = function (...args) {
            ++window.oscillators;
            return start.apply(this, args);
        };
    });
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    return {page, requests};
}

const labelText = (page, name) =>
    page.$eval(`[data-name="${name}"]`, element => element.textContent);

// What Form1 shows for the design after a Calculate, in the words of
// pageOutcome(): the heading and each result's caption and length, or which
// failure it was.
async function shownOutcome(page, design) {
    return page.evaluate(index => {
        if (document.getElementById('entry-error').open)
            return 'not-a-number';
        const rows = [...document.querySelectorAll('#form1 > *')];
        const designRows = window.formRows.filter(row => row.design === index);
        const status = rows[designRows.find(row => row.role === 'status').index].textContent;
        if (status.startsWith('Only Enter'))
            return 'out-of-range';
        if (status.startsWith('Please Enter Only C'))
            return 'bad-spacing';
        const lines = [status];
        // The results in the order the design writes them, the table's.
        for (const row of window.formRows.filter(row => row.role === 'result' && row.design === index))
            lines.push(rows[row.index - 1].textContent + rows[row.index].textContent);
        return lines.join('\n');
    }, design);
}

const designButtons = ['Vertical', 'Dipole', 'Beam'];

// Selects the design with its button, types the frequency (and the spacing)
// and presses its Calculate button, each by pointer and keyboard as a user.
async function calculate(page, design, text) {
    const name = designButtons[design.design];
    await (await control(page, name, 'button')).click();
    await page.keyboard.type(text);
    if (design.spacing) {
        await (await control(page, 'Beam spacing letter', 'textbox')).click();
        await page.keyboard.type(design.spacing);
    }
    await (await control(page, `Calculate ${name}`, 'button')).click();
    await commandEnded(page, {orMessage: true});
}

// Closes the Entry Error box with its OK and waits for the command to end.
async function closeEntryError(page) {
    await (await control(page, 'OK', 'button')).click();
    await commandEnded(page);
}

test('typed and calculated, the sample frequencies and random ones give the native terminal\'s words', async () => {
    const {page} = await openPage();
    await loadRows(page);
    // The samples of the three designs, the ends of the range, and random
    // frequencies of up to three decimals that fit the 6-character fields.
    const texts = ['1.8', '3.5', '3.75', '5.7', '7.15', '9.3', '11.4', '14.2', '18.1', '21.2', '28.4',
                   '50.1', '144.2', '146', '450', '3.50', '7.150', '1.79', '450.01', '0', 'abc'];
    let seed = 7;
    for (let i = 0; i < 30; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const value = 1.8 + (seed / 2147483648) * 448.2;
        const whole = String(Math.floor(value)).length;
        texts.push(value.toFixed(Math.min(1 + i % 3, 5 - whole)));
    }
    for (const design of designs) {
        const expected = nativeOutcomes(option['native-program'], design, texts);
        for (const [i, text] of texts.entries()) {
            await calculate(page, design, text);
            assert.equal(await shownOutcome(page, design.design), expected[i], `${design.args} ${text}`);
            if (expected[i] === 'not-a-number')
                await closeEntryError(page);
        }
    }
    await page.close();
});

test('the module in the page judges the whole corpus and the odd texts as the native program does', async () => {
    const {page} = await openPage();
    const form = await loadRows(page);
    // The answers are read in the page, by the same pageOutcome() as under
    // node: whole, they would cross the browser's protocol as 118 MB a
    // design. The texts and outcomes cross as one JSON string each way, not
    // as 196,057 values, each a message's item of its own.
    await page.evaluate(`window.pageOutcome = ${pageOutcome}`);
    const {compared, differences} = await compareJudges(option['native-program'], form,
        async (design, texts) => JSON.parse(await page.evaluate(async (index, spacing, texts) => {
            const vantrelle = await createVantrelle();
            const put = text => {
                const size = vantrelle.lengthBytesUTF8(text) + 1;
                const pointer = vantrelle._malloc(size);
                vantrelle.stringToUTF8(text, pointer, size);
                return pointer;
            };
            const spacingText = put(spacing);
            return JSON.stringify(JSON.parse(texts).map(text => {
                const pointer = put(text);
                const answer = vantrelle.UTF8ToString(vantrelle._vantrelle_press(index, pointer, spacingText));
                vantrelle._free(pointer);
                return window.pageOutcome(window.form, JSON.parse(answer));
            }));
        }, design.design, design.spacing, JSON.stringify(texts))));
    console.log(`${compared} texts and designs compared in ${option.browser}`);
    assert.deepEqual(differences, []);
    await page.close();
});

test('odd texts in the Dipole\'s field, which takes any length, give the native program\'s outcome', async () => {
    const {page} = await openPage();
    await loadRows(page);
    const dipole = designs[1];
    const expected = nativeOutcomes(option['native-program'], dipole, oddTexts);
    const field = await control(page, 'Dipole frequency in MHz', 'textbox');
    for (const [i, text] of oddTexts.entries()) {
        // 40,000 characters are put in as a paste would, not key by key.
        await field.evaluate((element, value) => { element.value = value; }, text);
        await (await control(page, 'Calculate Dipole', 'button')).click();
        await commandEnded(page, {orMessage: true});
        assert.equal(await shownOutcome(page, 1), expected[i], `text ${JSON.stringify(text.slice(0, 40))}`);
        if (expected[i] === 'not-a-number') {
            await closeEntryError(page);
            assert.equal(await field.evaluate(element => element.value), '');
        } else {
            assert.equal(await field.evaluate(element => element.value), text);
        }
    }
    await page.close();
});

test('text that is no number opens the modal Entry Error, then empties the field; the focus goes back', async () => {
    const {page} = await openPage();
    await calculate(page, designs[1], '3.5');
    const before = await labelText(page, 'Label11');
    await (await control(page, 'Dipole frequency in MHz', 'textbox')).click({count: 3});
    await page.keyboard.type('abc');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    const dialog = await page.waitForSelector(role('Entry Error', 'alertdialog'));
    assert.equal(await dialog.evaluate(element => element.querySelector('p').textContent),
                 'Please Only Enter Numbers. Select Antenna Design Again.');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
    // Modal: the window's controls cannot be reached while it is open.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.getElementById('form1').contains(document.activeElement)), false);
    assert.equal(await page.$eval('[data-name="Text2"]', element => element.value), 'abc');
    await page.keyboard.press('Escape');
    await commandEnded(page);
    assert.equal(await page.$eval('[data-name="Text2"]', element => element.value), '');
    assert.equal(await labelText(page, 'Label11'), before);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Calculate Dipole');
    await page.close();
});

test('a selection empties every field and result and puts the focus into the design\'s own field', async () => {
    const {page} = await openPage();
    // At the start only the Vertical's field is disabled.
    const enabled = () => page.$$eval('input', inputs => inputs.map(input => `${input.dataset.name} ${!input.disabled}`));
    assert.deepEqual(await enabled(), ['Text1 false', 'Text2 true', 'Text3 true', 'Text4 true']);
    await calculate(page, designs[2], '14.2');
    assert.notEqual(await labelText(page, 'Label15'), '');
    await (await control(page, 'Beam spacing letter', 'textbox')).type('x');
    await (await control(page, 'Vertical', 'button')).click();
    assert.deepEqual(await enabled(), ['Text1 true', 'Text2 false', 'Text3 false', 'Text4 true']);
    assert.deepEqual(await page.$$eval('input', inputs => inputs.map(input => input.value)), ['', '', '', '']);
    for (const name of ['Label4', 'Label6', 'Label7', 'Label9', 'Label11', 'Label13', 'Label15',
                        'Label17', 'Label19', 'Label22', 'Label24'])
        assert.equal(await labelText(page, name), '', name);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'Text1');
    await page.close();
});

test('Tab and Shift+Tab follow the table\'s tab order; Enter and Space press the focused button', async () => {
    const {page} = await openPage();
    const focused = () => page.evaluate(() => document.activeElement.dataset.name);
    // At the start the focus is on the first selection button, and Tab skips
    // the disabled Vertical field.
    const order = ['Command3D1', 'Command3D2', 'Command3D3', 'Command3D4', 'Text2', 'Command3D5',
                   'Text3', 'Text4', 'Command3D6', 'Command3D7'];
    assert.equal(await focused(), order[0]);
    for (const name of order.slice(1)) {
        await page.keyboard.press('Tab');
        assert.equal(await focused(), name);
    }
    for (const name of order.slice(0, -1).reverse()) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await focused(), name);
    }
    // Enter on Dipole: its field gets the focus; then Space and Enter on Calculate.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.equal(await focused(), 'Text2');
    await page.keyboard.type('3.5');
    await page.keyboard.press('Tab');
    await page.keyboard.press(' ');
    assert.equal(await labelText(page, 'Label11'), ' 67 FT.  3 IN.');
    await page.$eval('[data-name="Label11"]', element => { element.textContent = ''; });
    await page.keyboard.press('Enter');
    assert.equal(await labelText(page, 'Label11'), ' 67 FT.  3 IN.');
    await page.close();
});

test('a range error and a bad spacing letter beep, through an oscillator; a result and an entry error do not', async () => {
    const {page} = await openPage();
    const beeps = () => page.evaluate(() => window.oscillators);
    const cases = [
        {design: designs[1], text: '3.5', beeps: 0},
        {design: designs[1], text: '500', beeps: 1},
        {design: designs[0], text: '1.79', beeps: 1},
        {design: {...designs[2], spacing: 'x'}, text: '14.2', beeps: 1},
        {design: designs[2], text: '14.2', beeps: 0},
        {design: designs[1], text: 'abc', beeps: 0},
    ];
    for (const step of cases) {
        const before = await beeps();
        await calculate(page, step.design, step.text);
        assert.equal(await beeps() - before, step.beeps, `${step.design.args} ${step.text}`);
        if (step.text === 'abc')
            await closeEntryError(page);
    }
    await page.close();
});

test('at 100 % every control stands at its box from the layout table', async () => {
    const {page} = await openPage();
    const form = await loadRows(page);
    const boxes = await page.$$eval('#form1 > *', elements => elements.map(element => {
        const box = element.getBoundingClientRect();
        return [element.dataset.name, box.left, box.top, box.width, box.height];
    }));
    assert.deepEqual(boxes, form.rows.map(row => [row.name, row.left, row.top, row.width, row.height]));
    assert.equal(boxes.length, 44);
    await page.close();
});

// A 24-bit BMP's pixels, as 0xRRGGBB, row by row from the top.
function readBmp(file) {
    const bytes = fs.readFileSync(file);
    const offset = bytes.readUInt32LE(10);
    const width = bytes.readInt32LE(18);
    const height = bytes.readInt32LE(22);
    const stride = Math.ceil(width * 3 / 4) * 4;
    const pixel = (x, y) => {
        const at = offset + (height - 1 - y) * stride + x * 3;
        return (bytes[at + 2] << 16) | (bytes[at + 1] << 8) | bytes[at];
    };
    return {width, height, pixel};
}

for (const scale of [1, 1.5, 2]) {
    test(`at a device pixel ratio of ${scale} the pictures are the drawing's own, on whole device pixels`, async () => {
        const {page} = await openPage({viewport: {width: 1024, height: 768, deviceScaleFactor: scale}});
        const form = await loadRows(page);
        for (const [index, file] of [[1, 'vertical.bmp'], [2, 'dipole.bmp'], [3, 'beam.bmp']]) {
            const row = form.rows[index];
            const shown = await page.$eval(`[data-name="${row.name}"] canvas`, canvas => {
                const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                const box = canvas.getBoundingClientRect();
                return {width: canvas.width, height: canvas.height, cssWidth: box.width,
                        pixels: Array.from({length: data.length / 4},
                                           (_, i) => (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2])};
            });
            assert.ok(Math.abs(shown.cssWidth * scale - shown.width) < 0.01, `${file}: one canvas pixel a device pixel`);
            const colours = new Set(shown.pixels);
            assert.deepEqual([...colours].sort(), [0x000000, 0x0080ff], `${file}: only the two colours`);
            if (scale === 1) {
                const bmp = readBmp(path.join(option['native-pictures'], file));
                const place = await page.evaluate(index => {
                    const button = document.querySelectorAll('#form1 > *')[index];
                    const canvas = button.querySelector('canvas');
                    return {left: canvas.offsetLeft, top: canvas.offsetTop};
                }, index);
                const corner = await page.evaluate(async (index) => {
                    const vantrelle = await createVantrelle();
                    const button = document.querySelectorAll('#form1 > *')[index];
                    const caption = button.querySelector('.caption').getBoundingClientRect();
                    return JSON.parse(vantrelle.UTF8ToString(vantrelle._vantrelle_place_picture(
                        index, caption.bottom - button.getBoundingClientRect().top, 0)));
                }, index);
                const differing = shown.pixels.filter((colour, i) =>
                    colour !== bmp.pixel(place.left - corner.cornerX + i % shown.width,
                                         place.top - corner.cornerY + Math.floor(i / shown.width))).length;
                assert.equal(differing, 0, `${file}: pixels that differ from the picture file`);
            }
        }
        await page.close();
    });
}

test('at 100 % the page\'s pixels outside the text are the window\'s', async () => {
    const {page} = await openPage({viewport: {width: 644, height: 445, deviceScaleFactor: 1}});
    const screenshot = path.join(os.tmpdir(), `vantrelle-page-${option.browser}-${process.pid}.png`);
    const differences = path.join(os.tmpdir(), `vantrelle-page-${option.browser}-differences.png`);
    await page.screenshot({path: screenshot});
    const compare = spawnSync(option['native-compare'], [screenshot, differences], {
        encoding: 'utf8',
        env: {...process.env, QT_QPA_PLATFORM: 'offscreen'},
    });
    fs.rmSync(screenshot, {force: true});
    console.log(compare.stdout.trim(), compare.stderr.trim());
    assert.equal(compare.status, 0, `${compare.stdout} (the differences in ${differences})`);
    await page.close();
});

test('the Content Security Policy holds, and no request leaves the site', async () => {
    const {page, requests} = await openPage();
    await calculate(page, designs[2], '14.2');
    await calculate(page, designs[1], '500');
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    // An inline script, which the policy forbids, does not run.
    await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.append(script);
    });
    await page.waitForFunction(() => window.violations.length > 0);
    assert.equal(await page.evaluate(() => window.inlineRan), undefined);
    assert.match((await page.evaluate(() => window.violations))[0], /^script-src/);
    assert.ok(requests.length > 0);
    const elsewhere = requests.filter(url => !url.startsWith(origin));
    assert.deepEqual(elsewhere, []);
    await page.close();
});

test('axe-core finds no violation, at the start and with results and messages shown', async () => {
    const {page} = await openPage();
    const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    const check = async () => {
        const result = await page.evaluate(`${axe}; axe.run(document).then(r => JSON.stringify(r.violations))`);
        return JSON.parse(result).map(violation => `${violation.id}: ${violation.nodes.map(node => node.target).join(' ')}`);
    };
    assert.deepEqual(await check(), []);
    await calculate(page, designs[3], '14.2');
    await calculate(page, designs[1], '500');
    assert.deepEqual(await check(), []);
    await page.close();
});

test('the live region says each result and each error in the words a screen reader hears from the window', async () => {
    const {page} = await openPage();
    const region = await page.waitForSelector('::-p-aria([role="status"])');
    const heard = () => region.evaluate(element => element.textContent);
    await calculate(page, designs[1], '3.5');
    assert.equal(await heard(), 'Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches.');
    await calculate(page, designs[0], '500');
    assert.equal(await heard(), 'Only Enter 1.8 to 450 MHZ. Click Vertical Again.');
    await calculate(page, {...designs[2], spacing: 'x'}, '14.2');
    assert.equal(await heard(), 'Please Enter Only C, c, W or w. Click Beam Again.');
    await calculate(page, designs[1], 'abc');
    assert.equal(await heard(), '');
    await page.close();
});

test('the accessibility tree names every button and field as the window does, with its role', async () => {
    const {page} = await openPage();
    const form = await loadRows(page);
    // At the start, and again once results, a range message and an Entry
    // Error have been shown (the other tests find each control only once).
    const namesHold = async () => {
        for (const row of form.rows.filter(row => row.accessibleName)) {
            const kind = row.kind === 'button' ? 'button' : 'textbox';
            const element = await page.waitForSelector(role(row.accessibleName, kind));
            assert.equal(await element.evaluate(element => element.dataset.name), row.name);
            // The description, as the window's row gives it.
            assert.equal(await element.evaluate(element =>
                document.getElementById(element.getAttribute('aria-describedby'))?.textContent),
                         row.description || undefined);
        }
    };
    await namesHold();
    await calculate(page, designs[3], '14.2');
    await calculate(page, designs[0], '500');
    await calculate(page, designs[1], 'abc');
    await closeEntryError(page);
    await namesHold();
    if (option.browser === 'chromium') {
        const tree = await page.accessibility.snapshot({interestingOnly: false});
        const flat = [];
        const walk = node => { flat.push(node); (node.children || []).forEach(walk); };
        walk(tree);
        const named = name => flat.find(node => node.name === name);
        assert.equal(named('Calculate Dipole').role, 'button');
        assert.equal(named('Calculate Dipole').description, 'Length of each leg');
        assert.equal(named('Dipole frequency in MHz').role, 'textbox');
        assert.equal(named('Dipole frequency in MHz').description, 'From 1.8 to 450');
        assert.equal(named('Vertical frequency in MHz').disabled, true);
        assert.ok(flat.some(node => node.role === 'status'));
        // A label is its caption's text, with no name of its own.
        assert.ok(flat.some(node => node.role === 'StaticText' && node.name === 'Radiator Length:'));
    }
    await page.close();
});

test('End Program ends Vantrelle as far as the browser lets it', async () => {
    const {page} = await openPage();
    await (await page.waitForSelector(role('End Program', 'button'))).click();
    if (page.isClosed()) {
        console.log(`${option.browser}: End Program closed the page's window`);
        return;
    }
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.$('#form1'), null);
    // The focus, which was on the button now gone, is on the sentence: a
    // screen reader reads it out.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'ended');
    console.log(`${option.browser}: the window stays open; the page says that Vantrelle has ended`);
    await page.close();
});

test('the zip, unpacked, runs from file://', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrelle-zip-'));
    try {
        execFileSync('unzip', ['-q', option.zip, '-d', folder]);
        const [top] = fs.readdirSync(folder);
        const {page} = await openPage({url: `file://${path.join(folder, top, 'index.html')}`});
        await calculate(page, designs[1], '14.2');
        assert.equal(await labelText(page, 'Label11'), ' 16 FT.  7 IN.');
        assert.deepEqual(await page.evaluate(() => window.violations), []);
        await page.close();
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
});
