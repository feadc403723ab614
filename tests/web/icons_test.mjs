// The page's icons, as the manifest and index.html name them, against the
// window icon that the native build's make_pictures draws at the same sizes:
// each pixel for pixel the same drawing, the maskable ones its maskable form.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';
import {options} from './site.mjs';

const option = options();

// A PNG's pixels as 0xAARRGGBB, row by row from the top, a clear pixel as 0:
// 8 bits a channel, RGB or RGBA, not interlaced, each row under any of the
// five filters.
function readPng(file) {
    const bytes = fs.readFileSync(file);
    let header;
    const data = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR')
            header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                      colour: body[9], interlace: body[12]};
        else if (type === 'IDAT')
            data.push(body);
        at += 12 + length;
    }
    const {width, height} = header;
    const channels = {2: 3, 6: 4}[header.colour];
    assert.ok(header.depth === 8 && channels && header.interlace === 0, `${file}: ${JSON.stringify(header)}`);
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            const estimate = left + up - upLeft;
            const [dl, du, dc] = [left, up, upLeft].map(v => Math.abs(estimate - v));
            const paeth = dl <= du && dl <= dc ? left : du <= dc ? up : upLeft;
            const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
            rows[y * stride + x] = raw[y * (stride + 1) + 1 + x] + predicted;
        }
    }
    const pixels = Array.from({length: width * height}, (_, i) => {
        const p = i * channels;
        const alpha = channels === 4 ? rows[p + 3] : 0xFF;
        return alpha === 0 ? 0 : (alpha << 24 | rows[p] << 16 | rows[p + 1] << 8 | rows[p + 2]) >>> 0;
    });
    return {width, height, pixels};
}

// Each icon of the site and the file of make_pictures it must equal: the
// manifest's by its size and purpose, and the two that index.html names,
// the Home Screen's opaque as the maskable form.
function siteIcons() {
    const manifest = JSON.parse(fs.readFileSync(path.join(option.site, 'manifest.webmanifest'), 'utf8'));
    const icons = manifest.icons.map(icon => {
        const [width, height] = icon.sizes.split('x').map(Number);
        assert.equal(width, height, icon.src);
        return {file: icon.src, size: width,
                native: `${icon.purpose === 'maskable' ? 'maskable-' : ''}icon-${width}.png`};
    });
    const html = fs.readFileSync(path.join(option.site, 'index.html'), 'utf8');
    assert.match(html, /<link rel="icon" href="icon-32.png" sizes="32x32">/);
    assert.match(html, /<link rel="apple-touch-icon" href="icon-180.png">/);
    icons.push({file: 'icon-32.png', size: 32, native: 'icon-32.png'},
               {file: 'icon-180.png', size: 180, native: 'maskable-icon-180.png'});
    return icons;
}

test('every icon of the site is the window icon drawn at its size, or its maskable form', () => {
    const icons = siteIcons();
    assert.ok(icons.some(icon => icon.native.startsWith('maskable-')), 'a maskable icon in the manifest');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrelle-icons-'));
    try {
        const made = spawnSync(option['native-make-pictures'], [folder, ...icons.map(icon => icon.native)],
                               {encoding: 'utf8'});
        assert.equal(made.status, 0, made.stderr);
        for (const icon of icons) {
            const page = readPng(path.join(option.site, icon.file));
            const native = readPng(path.join(folder, icon.native));
            assert.deepEqual([page.width, page.height], [icon.size, icon.size], icon.file);
            const differing = page.pixels.filter((pixel, i) => pixel !== native.pixels[i]).length;
            assert.equal(differing, 0, `${icon.file}: pixels that differ from ${icon.native}`);
        }
    } finally {
        fs.rmSync(folder, {recursive: true, force: true});
    }
});
