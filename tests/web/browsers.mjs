// Debian's own browsers, started headless for a test by puppeteer-core:
// chromium over the DevTools protocol, firefox-esr over WebDriver BiDi. Each
// gets a new profile of its own and is kept off the network: Chromium's
// background services (updates, sync, field trials) make no connection, and
// Firefox's (updates, telemetry, safe browsing, captive portal checks) are
// switched off by preference. A browser that does not start fails the test.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const browserNames = ['chromium', 'firefox'];

const executables = {chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr'};

// Preferences that keep a test's Firefox to the pages it is sent to.
const firefoxPreferences = {
    'app.update.enabled': false,
    'app.normandy.enabled': false,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'browser.safebrowsing.downloads.enabled': false,
    'browser.safebrowsing.provider.google4.updateURL': '',
    'browser.safebrowsing.provider.mozilla.updateURL': '',
    'captivedetect.canonicalURL': '',
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'datareporting.healthreport.uploadEnabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.enabled': false,
    'extensions.update.enabled': false,
    'extensions.getAddons.cache.enabled': false,
    'browser.search.update': false,
    'browser.ping-centre.telemetry': false,
    'media.gmp-manager.url': '',
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    'services.settings.server': 'http://127.0.0.1:9/',
    'remote.prefs.recommended': true,
    // Web Audio plays with no sound device.
    'media.autoplay.default': 0,
    'media.cubeb.backend': 'null',
};

export async function launch(name, {width = 1024, height = 768, scale = 1, touch = false} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `vantrelle-${name}-`));
    const viewport = {width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch};
    let browser;
    if (name === 'chromium') {
        const args = [
            '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync',
            '--disable-default-apps', '--disable-extensions', '--no-default-browser-check',
            '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
        ];
        // Chromium refuses to run as root with its sandbox; users are not root.
        if (process.getuid?.() === 0)
            args.push('--no-sandbox');
        browser = await puppeteer.launch({
            browser: 'chrome', executablePath: executables.chromium, headless: true,
            pipe: true, args, defaultViewport: viewport, userDataDir: profile,
        });
    } else {
        browser = await puppeteer.launch({
            browser: 'firefox', executablePath: executables.firefox, headless: true,
            protocol: 'webDriverBiDi', userDataDir: profile, defaultViewport: viewport,
            extraPrefsFirefox: firefoxPreferences,
        });
    }
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}
