// What the page's tests share: their options, a web server of their own for
// the site, the module run in node or in a page, the texts that the judge is
// tried on, and what the native terminal program makes of them.

import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import path from 'node:path';

/// --name=value options of the test's command line.
export function options() {
    const found = {};
    for (const arg of process.argv.slice(2)) {
        const match = /^--([a-z-]+)=(.*)$/.exec(arg);
        if (!match)
            throw new Error(`unknown argument ${arg}`);
        found[match[1]] = match[2];
    }
    return found;
}

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.webmanifest': 'application/manifest+json',
    '.png': 'image/png', '.woff': 'font/woff', '.txt': 'text/plain; charset=utf-8',
};

/// A web server on 127.0.0.1 for a folder, which records every request. It
/// can be stopped (the network gone) and started again on the same port,
/// and the folder it serves changed (an update of the site).
export class Server {
    constructor(folder) {
        this.folder = folder;
        this.requests = [];
        this.port = 0;
    }

    async start() {
        this.server = http.createServer((request, response) => {
            this.requests.push(request.url);
            const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
            let file = path.join(this.folder, name);
            if (!file.startsWith(this.folder)) {
                response.writeHead(403).end();
                return;
            }
            if (name.endsWith('/'))
                file = path.join(file, 'index.html');
            fs.readFile(file, (error, body) => {
                if (error) {
                    response.writeHead(404).end();
                    return;
                }
                response.writeHead(200, {
                    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                    'Cache-Control': 'no-cache',
                });
                response.end(body);
            });
        });
        await new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(this.port, '127.0.0.1', resolve);
        });
        this.port = this.server.address().port;
        return `http://127.0.0.1:${this.port}/`;
    }

    async stop() {
        this.server.closeAllConnections();
        await new Promise(resolve => this.server.close(resolve));
    }
}

/// The module, as the page loads it, under node.
export async function nodeModule(site) {
    const require = createRequire(import.meta.url);
    const createVantrelle = require(path.join(site, 'vantrelle.js'));
    return createVantrelle();
}

// The selector of a page's control by its accessible name and role, as a
// screen reader finds it.
export const role = (name, kind) => `::-p-aria([name="${name}"][role="${kind}"])`;

/// The layout table as the module in the page gives it, for a test's own
/// reading of the page; in the page also window.form, and window.formRows
/// with each row's index.
export async function loadRows(page) {
    await page.evaluate(async () => {
        const vantrelle = await createVantrelle();
        const form = JSON.parse(vantrelle.UTF8ToString(vantrelle._vantrelle_form()));
        window.formRows = form.rows.map((row, index) => ({...row, index}));
        window.form = form;
    });
    return page.evaluate(() => window.form);
}

// The designs as the native terminal names them, and the module's index of
// the design; the Beam twice, once with each spacing letter.
export const designs = [
    {word: 'vertical', design: 0, spacing: '', args: ['vertical']},
    {word: 'dipole', design: 1, spacing: '', args: ['dipole']},
    {word: 'beam', design: 2, spacing: 'C', args: ['beam', 'C']},
    {word: 'beam', design: 2, spacing: 'W', args: ['beam', 'W']},
];

// A repeatable stream of numbers in [0, 1).
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6D2B79F5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

/// The texts that are tried on the judge: every hundredth from 1.00 to
/// 460.00; every thousandth near both ends of the range; random numbers
/// around the range with 1 to 17 significant digits, in plain and exponent
/// form, signed, with leading and trailing zeros; numbers with 18 to 30
/// digits, which the conversion cannot take the fast way; and texts that are
/// no number. No text holds a blank or a line break: those are tried one by
/// one (oddTexts).
export function corpus() {
    const texts = [];
    for (let hundredths = 100; hundredths <= 46000; ++hundredths)
        texts.push((hundredths / 100).toFixed(2));
    for (let thousandths = 1780; thousandths <= 1820; ++thousandths)
        texts.push((thousandths / 1000).toFixed(3));
    for (let thousandths = 449980; thousandths <= 450020; ++thousandths)
        texts.push((thousandths / 1000).toFixed(3));
    const next = random(20270104);
    for (let i = 0; i < 100000; ++i) {
        const value = 0.5 + next() * 500;
        let text = value.toPrecision(1 + Math.floor(next() * 17));
        const form = next();
        if (form < 0.15)
            text = value.toExponential(Math.floor(next() * 16));
        else if (form < 0.2)
            text = `+${text}`;
        else if (form < 0.25)
            text = `00${text}`;
        else if (form < 0.3 && text.includes('.'))
            text = `${text}000`;
        else if (form < 0.33)
            text = `${Math.round(value * 1000)}e-3`;
        texts.push(text);
    }
    for (let i = 0; i < 50000; ++i)
        texts.push((1.8 + next() * 448.2).toPrecision(18 + Math.floor(next() * 13)));
    const words = ['abc', 'nan', 'inf', '0x10', '3,5', '1e', '.', '+', '-', '1..2', '--3', '+-3',
                   '3.5.', 'e5', '14.2MHz', '1_000', '0b1', 'NaN', 'Infinity', '½'];
    texts.push(...words);
    return texts;
}

/// Texts one by one: blanks, signs, exponents, hexadecimal, a decimal comma,
/// a 400-digit number, words, nothing, 40,000 characters, subnormals, and
/// numbers beyond a double.
export const oddTexts = [
    '3.5', ' 3.5', '3.5 ', '\t3.5\t', '  14.2  ', '3 .5', '3. 5', '+3.5', '-3.5', '+-3.5', '--3.5',
    '1e2', '1E2', '1e+2', '1e-2', '35e-1', '.35e1', '0x10', '0X1p1', '3,5', '1,000', '1e', '1e+',
    '4' + '0'.repeat(399), '14.' + '2'.repeat(398), '0.' + '0'.repeat(397) + '1',
    'inf', '-inf', 'infinity', 'nan', 'NaN', '-nan', '', ' ', '\t',
    '3.' + '5'.repeat(39998), '7'.repeat(40000),
    '4.9406564584124654e-324', '2.4703282292062327e-324', '2.4703282292062328e-324',
    '2.2250738585072014e-308', '1e-310', '1e-400', '1e400', '1.7976931348623157e308',
    '1.7976931348623159e308', '1.8', '1.7999999999999999', '1.79999999999999993',
    '450', '450.00000000000001', '450.0000000000001', '٣.٥', '3.5\u00a0',
];

/// What the native terminal makes of each text for a design, in the words
/// the page shows: for a text it calculates, the heading and then each
/// result's caption and length, one a line, as the terminal prints them
/// (less the Beam's spacing, which the terminal names after its heading and
/// the window shows in its field); for the others, which failure it was.
export function nativeOutcomes(program, design, texts) {
    const run = (args, input) => {
        const result = spawnSync(program, args, {input, maxBuffer: 1 << 30, encoding: 'utf8'});
        if (result.error)
            throw result.error;
        return result.stdout;
    };
    // Over stdin, a line each, for the texts that hold no blank; the rest
    // one by one on the command line.
    const overStdin = texts.every(text => !/[\s]/.test(text) && text !== '');
    const kinds = overStdin
        ? run(['--json', ...design.args, '-'], texts.join('\n') + '\n').trimEnd().split('\n')
        : texts.map(text => run(['--json', ...design.args, '--', text]).trimEnd());
    const outcomes = kinds.map(line => {
        const json = JSON.parse(line);
        return json.error ? json.error.kind : null;
    });
    const calculated = texts.filter((_, i) => outcomes[i] === null);
    const blocks = overStdin
        ? (calculated.length ? run([...design.args, '-'], calculated.join('\n') + '\n') : '')
            .split('\n\n').filter(block => block !== '')
        : calculated.map(text => run([...design.args, '--', text]).replace(/\n\n$/, ''));
    let block = 0;
    return outcomes.map(kind => kind || blocks[block++].replace(/\n$/, '')
        .replace(/ - (Close|Wide) Spacing\n/, '\n'));
}

/// The module's outcome of a press, in the same words: the heading and each
/// result's caption (the label before it in the table) with its length, or
/// which failure it was, as the steps of the press show it.
export function pageOutcome(form, press) {
    const steps = press.steps;
    if (steps.some(step => step.step === 'message'))
        return 'not-a-number';
    if (steps[0].step === 'beep')
        return steps[1].caption.startsWith('Please Enter Only C') ? 'bad-spacing' : 'out-of-range';
    return steps.map((step, i) => i === 0 ? step.caption
                                          : form.rows[step.row - 1].text + step.caption).join('\n');
}

/// Every text of the corpus and the odd ones, for each design: what the
/// module makes of it, through `press(design, text, spacing)`, against what
/// the native terminal does. Returns the differences, at most `limit`.
export async function compareJudges(program, form, press, limit = 10) {
    const differences = [];
    let compared = 0;
    for (const texts of [corpus(), oddTexts]) {
        for (const design of designs) {
            const expected = nativeOutcomes(program, design, texts);
            const got = await press(design, texts);
            texts.forEach((text, i) => {
                ++compared;
                if (got[i] !== expected[i] && differences.length < limit)
                    differences.push({design: design.args.join(' '), text: text.slice(0, 60),
                                      page: got[i].slice(0, 200), native: expected[i].slice(0, 200)});
            });
        }
    }
    return {compared, differences};
}
