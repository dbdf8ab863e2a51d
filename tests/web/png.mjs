// Reads the pixels of an 8-bit, non-interlaced PNG (what Chromium's screenshots and the game's
// own screenshots are), so tests can sample colours at screen positions.
import { inflateSync } from 'node:zlib';

const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };  // grey, RGB, grey+alpha, RGBA

export function decodePng(buf) {
    if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let pos = 8;
    let width, height, depth, colour, interlace;
    const idat = [];
    while (pos < buf.length) {
        const len = buf.readUInt32BE(pos);
        const type = buf.toString('latin1', pos + 4, pos + 8);
        const data = buf.subarray(pos + 8, pos + 8 + len);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            depth = data[8];
            colour = data[9];
            interlace = data[12];
        } else if (type === 'IDAT') idat.push(data);
        else if (type === 'IEND') break;
        pos += 12 + len;
    }
    const channels = CHANNELS[colour];
    if (depth !== 8 || !channels || interlace !== 0)
        throw new Error(`PNG kind not read here (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = out.subarray(y * stride, (y + 1) * stride);
        const prev = y > 0 ? out.subarray((y - 1) * stride, y * stride) : null;
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? row[i - channels] : 0;
            const b = prev ? prev[i] : 0;
            const c = prev && i >= channels ? prev[i - channels] : 0;
            let v = src[i];
            if (filter === 1) v += a;
            else if (filter === 2) v += b;
            else if (filter === 3) v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            } else if (filter !== 0) throw new Error(`bad PNG filter ${filter} on row ${y}`);
            row[i] = v & 0xff;
        }
    }
    return {
        width,
        height,
        // [r, g, b] at (x, y) from the top left
        pixel(x, y) {
            const o = y * stride + x * channels;
            if (channels >= 3) return [out[o], out[o + 1], out[o + 2]];
            return [out[o], out[o], out[o]];
        },
        // the mean colour of a (2r+1)² square: one pixel of dithering or an edge does not decide
        mean(x, y, r = 3) {
            const sum = [0, 0, 0];
            let n = 0;
            for (let j = Math.max(0, y - r); j <= Math.min(height - 1, y + r); j++)
                for (let i = Math.max(0, x - r); i <= Math.min(width - 1, x + r); i++) {
                    const p = this.pixel(i, j);
                    sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
                    n++;
                }
            return sum.map((s) => Math.round(s / n));
        },
        // how many distinct colours a coarse grid of samples shows: a blank page shows one
        distinctColours(step = 16) {
            const seen = new Set();
            for (let y = 0; y < height; y += step) for (let x = 0; x < width; x += step) seen.add(this.pixel(x, y).join(','));
            return seen.size;
        },
    };
}

export function colourDistance(a, b) {
    return Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2]));
}
