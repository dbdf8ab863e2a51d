// The static server: types, compression, and no way out of its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { startServer } from './serve.mjs';

let dir;
let server;

before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'gunroad-serve-'));
    const root = join(dir, 'web');
    mkdirSync(join(root, 'sub'), { recursive: true });
    writeFileSync(join(root, 'index.html'), '<!doctype html><title>g</title>' + ' '.repeat(2000));
    writeFileSync(join(root, 'gunroad.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    writeFileSync(join(root, 'gunroad.js'), 'var x = 1;');
    writeFileSync(join(root, 'gunroad.data'), Buffer.alloc(4096, 7));
    writeFileSync(join(root, 'sub', 'a.png'), 'png');
    writeFileSync(join(dir, 'secret.txt'), 'outside the served folder');
    writeFileSync(join(dir, 'websecret.txt'), 'a sibling whose name starts like the folder');
    server = await startServer({ root });
});

after(async () => {
    await server.close();
    rmSync(dir, { recursive: true, force: true });
});

// A raw request: the path goes out exactly as written, with no client-side normalising.
function get(path, { method = 'GET', gzip = false } = {}) {
    return new Promise((ok, fail) => {
        const req = request({ host: '127.0.0.1', port: server.port, path, method, headers: gzip ? { 'Accept-Encoding': 'gzip, br' } : {} }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        });
        req.on('error', fail);
        req.end();
    });
}

test('files are served with the types browsers insist on', async () => {
    for (const [path, type] of [
        ['/', 'text/html; charset=utf-8'],
        ['/index.html', 'text/html; charset=utf-8'],
        ['/gunroad.wasm', 'application/wasm'],
        ['/gunroad.js', 'text/javascript; charset=utf-8'],
        ['/gunroad.data', 'application/octet-stream'],
        ['/sub/a.png', 'image/png'],
        ['/gunroad.wasm?v=2', 'application/wasm'],
    ]) {
        const r = await get(path);
        assert.equal(r.status, 200, path);
        assert.equal(r.headers['content-type'], type, path);
        assert.equal(Number(r.headers['content-length']), r.body.length, path);
    }
});

test('gzip only when the client accepts it, and the same bytes after unpacking', async () => {
    const plain = await get('/gunroad.data');
    const packed = await get('/gunroad.data', { gzip: true });
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(packed.headers['content-encoding'], 'gzip');
    assert.ok(packed.body.length < plain.body.length);
    assert.deepEqual(gunzipSync(packed.body), plain.body);
    // PNG is compressed already: sent as it is.
    assert.equal((await get('/sub/a.png', { gzip: true })).headers['content-encoding'], undefined);
});

test('nothing outside the folder can be reached', async () => {
    for (const path of [
        '/../secret.txt',
        '/sub/../../secret.txt',
        '/%2e%2e/secret.txt',
        '/%2E%2E%2Fsecret.txt',
        '/..%2fsecret.txt',
        '/sub/..%5c..%5csecret.txt',
        '/..\\secret.txt',
        '/index.html%00.png',
        '/%E0%A4%A',
        '/../websecret.txt',
    ]) {
        const r = await get(path);
        assert.equal(r.status, 400, `${path} gave ${r.status}`);
        assert.doesNotMatch(r.body.toString(), /outside|sibling/, path);
    }
});

test('missing files, folders and other methods are refused', async () => {
    assert.equal((await get('/nothing.js')).status, 404);
    assert.equal((await get('/sub')).status, 404);
    assert.equal((await get('/sub/')).status, 404);  // no index.html there, and no listing
    assert.equal((await get('/index.html', { method: 'POST' })).status, 405);
    const head = await get('/gunroad.wasm', { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
});
