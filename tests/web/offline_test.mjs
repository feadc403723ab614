// The page offline (--browser=chromium or firefox): loaded once from a
// server, it works with the server gone; an updated site then replaces the
// cached one on the next visit, whole, and the old cache goes; a site whose
// files do not match its worker's list leaves the cached one in place.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {launch} from './browsers.mjs';
import {Server, options, role} from './site.mjs';

const option = options();
let browser;
let folder;

before(async () => {
    browser = await launch(option.browser);
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrelle-offline-'));
});
after(async () => {
    await browser?.close();
    fs.rmSync(folder, {recursive: true, force: true});
});

// A copy of the site whose about text says `words`, with its worker's list
// made anew as the build makes it.
function siteSaying(name, words) {
    const copy = path.join(folder, name);
    fs.cpSync(option.site, copy, {recursive: true});
    fs.appendFileSync(path.join(copy, 'about.txt'), `${words}\n`);
    const made = spawnSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${option['worker-template']}`,
                                     '-DVERSION=test', `-DCOMMIT=${name}`, '-P', option['worker-script']],
                           {encoding: 'utf8'});
    assert.equal(made.status, 0, made.stderr);
    return copy;
}

const about = page => page.evaluate(() => fetch('about.txt').then(response => response.text()));

async function dipoleLeg(page, text) {
    await (await page.waitForSelector(role('Dipole', 'button'))).click();
    await page.keyboard.type(text);
    await (await page.waitForSelector(role('Calculate Dipole', 'button'))).click();
    await page.waitForSelector('html:not([data-busy])');
    return page.$eval('[data-name="Label11"]', label => label.textContent);
}

test('once loaded the page works offline, and an update replaces it whole on the next visit', async () => {
    const server = new Server(siteSaying('first', 'first site'));
    const url = await server.start();
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    // The worker has the whole site once it controls the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));

    await server.stop();
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.equal(await dipoleLeg(page, '14.2'), ' 16 FT.  7 IN.');
    assert.match(await about(page), /first site/);

    // A site whose file is not the one its worker lists: the install fails,
    // and the page still runs on the first site, whole.
    const broken = siteSaying('broken', 'broken site');
    fs.appendFileSync(path.join(broken, 'page.css'), '/* changed after the list was made */\n');
    server.folder = broken;
    await server.start();
    const failed = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        try {
            await registration.update();
            const installing = registration.installing;
            if (!installing)
                return 'no new worker';
            await new Promise(resolve => installing.addEventListener('statechange', () => {
                if (installing.state === 'redundant' || installing.state === 'activated')
                    resolve();
            }));
            return installing.state;
        } catch (error) {
            return `update refused: ${error.message}`;
        }
    });
    assert.equal(failed, 'redundant');
    assert.match(await about(page), /first site/);

    // The next visit after an update: the new worker takes the page over,
    // which loads again, every file from the new site.
    server.folder = siteSaying('second', 'second site');
    const reloaded = page.waitForNavigation();
    await page.reload();
    await reloaded;
    await page.waitForNavigation();
    await page.waitForSelector('html[data-ready]');
    assert.match(await about(page), /second site/);
    assert.equal((await page.evaluate(() => caches.keys())).length, 1);
    await server.stop();
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.equal(await dipoleLeg(page, '3.5'), ' 67 FT.  3 IN.');
    assert.match(await about(page), /second site/);
    await page.close();
});
