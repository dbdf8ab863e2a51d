// A static file server for the browser build: the folder's plain files on 127.0.0.1, with
// the MIME types browsers insist on (application/wasm for streaming compilation), gzip when
// the client accepts it, and no way out of the folder.
//   node tests/web/serve.mjs [--port N] [DIR]      (DIR defaults to build/web, port to one the OS picks)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { resolve, sep, extname } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.webm': 'video/webm',
    '.mp4': 'video/mp4',
    '.m4v': 'video/mp4',
    '.ogg': 'audio/ogg',
    '.wav': 'audio/wav',
    '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
};
// Already-compressed formats are sent as they are.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.css', '.svg', '.txt', '.wav', '.ttf', '.webmanifest']);

// Maps a request path to a file inside root, or null. Decoded '..' segments, NUL bytes and
// backslashes are refused outright; the resolved path must still lie inside root.
export function resolveInRoot(root, urlPath) {
    let path;
    try {
        path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (path.includes('\0') || path.includes('\\')) return null;
    const parts = path.split('/');
    if (parts.includes('..')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + (path.startsWith('/') ? path : '/' + path));
    if (file !== root && !file.startsWith(root + sep)) return null;
    return file;
}

const gzipCache = new Map();  // file -> {mtimeMs, body}: the bundle is compressed once, not per request

async function gzipped(file, mtimeMs, body) {
    const hit = gzipCache.get(file);
    if (hit && hit.mtimeMs === mtimeMs) return hit.body;
    const gz = gzipSync(body, { level: 6 });
    gzipCache.set(file, { mtimeMs, body: gz });
    return gz;
}

export function startServer({ root = 'build/web', port = 0, host = '127.0.0.1', quiet = true } = {}) {
    root = resolve(root);
    const server = createServer(async (req, res) => {
        const send = (code, text) => {
            res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
            res.end(req.method === 'HEAD' ? undefined : text + '\n');
        };
        if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'only GET and HEAD');
        const file = resolveInRoot(root, req.url);
        if (!file) return send(400, 'bad path');
        let info;
        try {
            info = await stat(file);
        } catch {
            return send(404, 'not found');
        }
        if (!info.isFile()) return send(404, 'not found');
        let body = await readFile(file);
        const ext = extname(file).toLowerCase();
        const headers = {
            'Content-Type': TYPES[ext] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'X-Content-Type-Options': 'nosniff',
            Vary: 'Accept-Encoding',
        };
        const accepts = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
        if (accepts && COMPRESSIBLE.has(ext)) {
            body = await gzipped(file, info.mtimeMs, body);
            headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
        if (!quiet) console.log(`${req.method} ${req.url} ${body.length}`);
    });
    return new Promise((ok, fail) => {
        server.once('error', fail);
        server.listen(port, host, () => {
            const { port: actual } = server.address();
            ok({ server, port: actual, url: `http://${host}:${actual}/`, close: () =>
                    new Promise((r) => {
                        server.close(r);
                        server.closeAllConnections?.();  // keep-alive sockets would hold close() open
                    }),
            });
        });
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const args = process.argv.slice(2);
    let port = 0;
    let root = 'build/web';
    for (let i = 0; i < args.length; i++) {
        if (args[i] === '--port') port = Number(args[++i]);
        else root = args[i];
    }
    if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error('serve: --port wants a number from 0 to 65535');
        process.exit(2);
    }
    stat(resolve(root, 'index.html'))
        .catch(() => {
            console.error(`serve: ${resolve(root)} has no index.html; build the web preset first`);
            process.exit(1);
        })
        .then(() => startServer({ root, port }))
        .then(({ url, close }) => {
            console.log(`Gunroad is served at ${url}  (Ctrl-C stops)`);
            const stop = () => close().then(() => process.exit(0));
            process.on('SIGINT', stop);
            process.on('SIGTERM', stop);
        })
        .catch((e) => {
            if (e.code === 'EADDRINUSE') console.error(`serve: port ${port} is in use; give another one (./dev web 8700)`);
            else console.error(`serve: ${e.message}`);
            process.exit(1);
        });
}
