// make_web_icons: writes the page's icons into the folder given on the
// command line, each the window icon of pictures/ drawn at its own size, one
// device pixel a pixel, as the desktop's icons are:
//
//   icon-32.png             the page's own icon, as the window's
//   icon-192.png, icon-512.png
//                           the manifest's icons, transparent around the window
//   icon-maskable-512.png   for a launcher that cuts icons to its own shape:
//                           the icon's maskable form, opaque, the window
//                           inside the circle that every such shape keeps
//   icon-180.png            the Home Screen icon of iOS, which has no
//                           transparency and rounds its corners: the
//                           maskable form too
//
// Built with emscripten and run under node at build time: node's own zlib
// compresses the PNG.

#include "pictures/pictures.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes width x height RGBA pixels as a PNG file: the rows unfiltered,
// compressed by node's zlib, each chunk with its CRC-32.
EM_JS(int, write_png, (const char* path, const std::uint8_t* rgba, int width, int height), {
    const fs = require('fs');
    const zlib = require('zlib');
    const crcTable = Array.from({length: 256}, (_, n) => {
        let c = n;
        for (let k = 0; k < 8; k++)
            c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        return c >>> 0;
    });
    const crc32 = (bytes) => {
        let c = 0xFFFFFFFF;
        for (const b of bytes)
            c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
        return (c ^ 0xFFFFFFFF) >>> 0;
    };
    const chunk = (type, data) => {
        const out = Buffer.alloc(12 + data.length);
        out.writeUInt32BE(data.length, 0);
        out.write(type, 4, 'latin1');
        data.copy(out, 8);
        out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
        return out;
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    const rows = Buffer.alloc(height * (1 + 4 * width));
    for (let y = 0; y < height; y++) {
        rows[y * (1 + 4 * width)] = 0;  // no filter
        Buffer.from(HEAPU8.buffer, rgba + y * 4 * width, 4 * width).copy(rows, y * (1 + 4 * width) + 1);
    }
    const png = Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
        chunk('IHDR', header),
        chunk('IDAT', zlib.deflateSync(rows, {level: 9})),
        chunk('IEND', Buffer.alloc(0)),
    ]);
    try {
        fs.writeFileSync(UTF8ToString(path), png);
        return 1;
    } catch (error) {
        console.error('make_web_icons: cannot write ' + UTF8ToString(path) + ': ' + error.message);
        return 0;
    }
});

namespace {

namespace p = vantrelle::pictures;

bool writeIcon(const std::string& path, const p::Drawing& drawing)
{
    const p::Raster raster = p::render(drawing);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(raster.pixels.size() * 4);
    for (const p::Argb argb : raster.pixels) {
        rgba.push_back(static_cast<std::uint8_t>(argb >> 16));
        rgba.push_back(static_cast<std::uint8_t>(argb >> 8));
        rgba.push_back(static_cast<std::uint8_t>(argb));
        rgba.push_back(static_cast<std::uint8_t>(argb >> 24));
    }
    return write_png(path.c_str(), rgba.data(), raster.width, raster.height) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_web_icons OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const struct {
        const char* name;
        p::Drawing drawing;
    } icons[] = {
        {"icon-32.png", p::icon(32)},
        {"icon-192.png", p::icon(192)},
        {"icon-512.png", p::icon(512)},
        {"icon-maskable-512.png", p::maskableIcon(512)},
        {"icon-180.png", p::maskableIcon(180)},
    };
    bool ok = true;
    for (const auto& icon : icons)
        ok = writeIcon(dir + icon.name, icon.drawing) && ok;
    return ok ? 0 : 1;
}
