// The browser build in a real browser: Debian's Chromium, headless, with its software WebGL2,
// driven over the DevTools protocol against build/web/ served on 127.0.0.1.
//   node --test tests/web/browser.test.mjs     (GUNROAD_WEB_DIR=... for another bundle, CHROMIUM=... for another browser)
// Screenshots go to build/web-test/shots/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { launch, newProfile, sleep } from './cdp.mjs';
import { startServer } from './serve.mjs';
import { decodePng, colourDistance } from './png.mjs';
import {
    repoRoot, webDir, checkBundle, gameUrl, openGame, waitReady, report, waitReport, waitScene,
    settingValue, findObject, pageErrors, setTilt, setScreenAngle, HEIGHT,
} from './game.mjs';
import { desktopMenuScreenshot, LAYOUT } from './desktop.mjs';

const shots = resolve(repoRoot, 'build/web-test/shots');
let server;
let desktopMenu;  // the desktop's main menu at 1280x720, decoded, for the colour comparison

before(async () => {
    checkBundle();
    mkdirSync(shots, { recursive: true });
    server = await startServer({ root: webDir });
    desktopMenu = decodePng(desktopMenuScreenshot(resolve(shots, 'desktop_menu.png')));
});

after(async () => {
    await server?.close();
});

// One browser per test, on its own fresh profile unless the test brings one.
async function withBrowser(fn, profile, extraArgs) {
    const browser = await launch({ profile, extraArgs });
    try {
        return await fn(browser);
    } finally {
        await browser.close();
    }
}

// Positions in the layout are pixels from the bottom left, as the game's scripts give them;
// the page takes CSS pixels from the top left (the same pixels at ratio 1).
function tapAt(page, name) {
    const [x, y] = LAYOUT[name];
    return page.tap(x, HEIGHT - y);
}

async function saveShot(page, name) {
    const png = await page.screenshot();
    writeFileSync(resolve(shots, name), png);
    return decodePng(png);
}

// Waits until `test` holds in reports half a second apart: a popup that is still coming up
// does not take its buttons yet.
async function waitSteady(page, test, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        await waitReport(page, test, Math.max(1, end - Date.now()), what);
        await sleep(500);
        if (test(await report(page))) return;
    }
}

// The menu's first-start message, closed with a touch on its OK.
async function closeStartMessage(page) {
    await waitSteady(page, (r) => r.frontend.mainMenu.startMessageShown, 10000, 'the first-start message');
    await tapAt(page, 'btnOkStartMessage');
    await waitReport(page, (r) => !r.frontend.mainMenu.startMessageShown && !r.frontend.mainMenu.popupBackground, 10000,
        'the first-start message to close');
}

// The main menu of a first start: ready, first frame logged, the start message closed by a touch.
async function openMenu(browser) {
    const page = await openGame(browser, gameUrl(server.url, { 'skip-intro': 1 }));
    await waitReady(page);
    await waitScene(page, 'MainMenu');
    await closeStartMessage(page);
    return page;
}

test('the page reaches the main menu, drawn as on the desktop, with no console errors', { timeout: 120000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openMenu(browser);
        const first = await page.waitForConsole((e) => /^APP: first frame shown, \d+ ms after start/.test(e.text), 5000, 'the first-frame line');
        assert.equal(first.type, 'log', 'the first-frame line is an ordinary log line');
        await sleep(1000);  // the menu's fades settle, as in the desktop reference
        const shot = await saveShot(page, 'menu.png');
        assert.equal(shot.width, desktopMenu.width);
        assert.equal(shot.height, desktopMenu.height);
        assert.ok(shot.distinctColours() > 50, `the menu shows ${shot.distinctColours()} colours: blank or nearly so`);
        for (const [what, [x, y]] of Object.entries(LAYOUT.samples)) {
            const web = shot.mean(x, HEIGHT - y);
            const desk = desktopMenu.mean(x, HEIGHT - y);
            assert.ok(colourDistance(web, desk) <= 12, `${what} at (${x}, ${y}): browser ${web}, desktop ${desk}`);
        }
        const cash = await report(page);
        assert.equal(typeof settingValue(cash, 'totalcash'), 'number', 'the first start writes the cash');
        assert.deepEqual(pageErrors(page), []);
    });
});

test('a touch on a level button opens the truck selection and GO starts a run', { timeout: 120000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openMenu(browser);
        await tapAt(page, 'btnBeginner');
        await waitScene(page, 'TruckSelection');
        // The truck selection greets a first start with its own message.
        await waitSteady(page, (r) => r.frontend.truckSelection?.startMessageShown, 15000, "the truck selection's first-start message");
        await tapAt(page, 'btnOkStartMessageTrucks');
        await waitReport(page, (r) => !r.frontend.truckSelection.startMessageShown && !r.frontend.truckSelection.popupBackground, 10000,
            'the message to close');
        await sleep(500);
        await saveShot(page, 'trucks.png');
        await tapAt(page, 'btnGo');
        await waitScene(page, 'Gameplay', 30000);
        await sleep(2000);
        await saveShot(page, 'run.png');
        assert.deepEqual(pageErrors(page), []);
    });
});

test('in a run, tilt through the motion sensor steers and a touch on the fire button spends one bullet', { timeout: 120000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openGame(browser, gameUrl(server.url, { scene: 'Gameplay', level: 1, truck: 0, 'skip-intro': 1 }));
        await waitReady(page);
        await waitScene(page, 'Gameplay');
        // The run takes the player's input once its intro drive is over.
        await waitReport(page, (r) => r.run?.isStartingScenario === false, 30000, 'the end of the intro drive');

        // The screen's right edge lowered, the truck bends toward -x, the screen's right; the left
        // edge lowered, back toward +x (the desktop's "tilt 0.3" and "tilt -0.3" do the same).
        // Whichever way the phone is turned, the screen's sides decide, not the device's axes.
        for (const { angle, nx, sign } of [
            { angle: 0, nx: 0.3, sign: -1 },
            { angle: 0, nx: -0.3, sign: +1 },
            { angle: 90, nx: 0.3, sign: -1 },
            { angle: 90, nx: -0.3, sign: +1 },
            { angle: 270, nx: 0.3, sign: -1 },
            { angle: 270, nx: -0.3, sign: +1 },
        ]) {
            await setScreenAngle(page, angle);
            await setTilt(page, 0, angle);
            await sleep(300);
            const x0 = findObject(await report(page), 'playertruck').position[0];
            await setTilt(page, nx, angle);
            await sleep(1200);
            const x1 = findObject(await report(page), 'playertruck').position[0];
            assert.ok(sign * (x1 - x0) > 2, `screen at ${angle}°, tilt ${nx}: the truck's x went from ${x0} to ${x1}`);
        }
        await setScreenAngle(page, 0);
        await setTilt(page, 0);

        const bullets = (r) => r.combat.weapons.find((w) => w.name === 'Weapon_Primary').bulletsLeft;
        const before = bullets(await report(page));
        await tapAt(page, 'btnBulletRight');
        const after = await waitReport(page, (r) => bullets(r) !== before, 5000, 'a shot');
        await sleep(500);
        assert.equal(bullets(await report(page)), before - 1, `bullets before ${before}, just after ${bullets(after)}`);
        assert.deepEqual(pageErrors(page), []);
    });
});

// A demo run on a fresh page collects cash the way a player does (each pickup is written to
// the store); `settleMs` after a pickup the page is reloaded. Returns the cash the page held as
// it went away (kept by the tab itself, in its session storage), the cash seen `settleMs`
// before, and the cash the reloaded page reads from the store.
async function reloadAfterPickup(page, settleMs) {
    await page.navigate(gameUrl(server.url, { scene: 'Gameplay', level: 1, truck: 0, bot: 1, 'skip-intro': 1 }));
    await waitReady(page);
    const start = settingValue(await report(page), 'totalcash') ?? 0;
    const picked = await waitReport(page, (r) => (settingValue(r, 'totalcash') ?? 0) > start, 90000, 'a cash pickup');
    await sleep(settleMs);
    await page.evaluate(`addEventListener('pagehide', () =>
        sessionStorage.setItem('cashAtHide', String(JSON.parse(gunroad.report()).settings.totalcash.value)))`);
    await page.reload();
    await waitReady(page);
    const atHide = Number(await page.evaluate(`sessionStorage.getItem('cashAtHide')`));
    return { start, seen: settingValue(picked, 'totalcash'), atHide, stored: settingValue(await report(page), 'totalcash') };
}

test('a reload keeps the cash collected just before it (written back as the page goes away)', { timeout: 150000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openGame(browser, null);
        const { start, atHide, stored } = await reloadAfterPickup(page, 0);
        assert.ok(atHide > start, `cash at the reload ${atHide}, at the start ${start}`);
        assert.equal(stored, atHide, 'the cash after the reload');
    });
});

test('cash and the language survive a reload and a new browser on the same profile', { timeout: 180000 }, async () => {
    const profile = newProfile();
    let cash;
    await withBrowser(async (browser) => {
        // Two seconds after a pickup its write-back is done, whatever the page does at the reload.
        const page = await openGame(browser, null);
        const { seen, atHide, stored } = await reloadAfterPickup(page, 2000);
        assert.ok(stored >= seen && stored <= atHide, `the cash after the reload ${stored}: seen ${seen} two seconds before, ${atHide} at the reload`);

        // Chinese, chosen in the settings, then the whole browser closed.
        await page.navigate(gameUrl(server.url, { 'skip-intro': 1 }));
        await waitReady(page);
        await waitScene(page, 'MainMenu');
        // The menu was not seen yet on this profile: its first-start message comes first.
        await closeStartMessage(page);
        await tapAt(page, 'btnSetting');
        await waitSteady(page, (r) => r.frontend.mainMenu.settingsShown, 10000, 'the settings');
        await tapAt(page, 'btnChi');
        await waitReport(page, (r) => /Chinese/.test(settingValue(r, 'playerdata_key')), 10000, 'Chinese to be chosen');
        await tapAt(page, 'btnSettingBack');
        await waitReport(page, (r) => !r.frontend.mainMenu.settingsShown, 10000, 'the settings to close');
        await sleep(1000);
        await saveShot(page, 'menu_zh.png');
        const menu = await report(page);
        assert.match(JSON.stringify(menu.frontend.menuTexts), /[\u4e00-\u9fff]/, 'the menu texts in Chinese');
        cash = settingValue(menu, 'totalcash');  // the menu's first start may add its own to what the run collected
        assert.ok(cash >= stored, `the menu's cash ${cash}, the run's ${stored}`);
    }, profile);

    await withBrowser(async (browser) => {
        const page = await openGame(browser, gameUrl(server.url, { 'skip-intro': 1 }));
        await waitReady(page);
        await waitScene(page, 'MainMenu');
        await sleep(1500);  // past the moment a first start's message comes up
        const r = await report(page);
        assert.equal(settingValue(r, 'totalcash'), cash, 'the cash in a new browser');
        assert.match(JSON.stringify(r.frontend.menuTexts), /[\u4e00-\u9fff]/, 'still Chinese in a new browser');
        assert.equal(r.frontend.mainMenu.startMessageShown, false, 'the first-start message is not shown again');
        assert.deepEqual(pageErrors(page), []);
    }, profile);
});

test('the intro movie plays in the page or is skipped with its line, and the first tap starts the sound', { timeout: 120000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openGame(browser, server.url);
        const skipped = (e) => /^VIDEO: \[[^\]]+\] .*; the movie is skipped$/.test(e.text);
        const videoPlays = `(() => { const v = document.querySelector('video');
            return !!v && !v.paused && v.currentTime > 0 && v.readyState >= 2; })()`;
        // Watches for up to `ms` for the movie on the page or the line that skips it.
        const watch = async (ms) => {
            const end = Date.now() + ms;
            while (Date.now() < end) {
                if (page.console.some(skipped)) return 'skipped';
                if (await page.evaluate(videoPlays).catch(() => false)) return 'playing';
                await sleep(100);
            }
            return null;
        };
        await waitReady(page);
        assert.notEqual(await page.evaluate('window.gunroad.audioState()'), 'running', 'sound before any gesture');
        // A page may hold the movie until a first tap ("tap to start"); the first tap is due anyway.
        let movie = await watch(5000);
        await tapAt(page, 'centre');
        await page.waitUntil(`window.gunroad.audioState() === 'running'`, 5000, 'the audio context to run after the first tap');
        movie ??= await watch(10000);
        assert.ok(movie, 'the movie neither played in a <video> element nor was skipped with its log line');
        if (movie === 'playing' && (await page.evaluate(videoPlays))) await tapAt(page, 'centre');  // a tap ends it
        await waitScene(page, 'MainMenu', 40000);
        assert.equal(await page.evaluate(videoPlays), false, 'the movie is gone in the main menu');
        assert.deepEqual(pageErrors(page, [/^VIDEO: \[[^\]]+\] .*; the movie is skipped$/]), []);
    });
});

test('without WebGL2 the page says so instead of showing a blank canvas', { timeout: 60000 }, async () => {
    await withBrowser(async (browser) => {
        const page = await openGame(browser, gameUrl(server.url, { 'skip-intro': 1 }));
        const message = await page.waitUntil(`(() => { const e = document.getElementById('gunroad-error');
            return e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden' && e.textContent.trim(); })()`,
            30000, 'the #gunroad-error message');
        assert.match(message, /WebGL/i);
        await saveShot(page, 'no_webgl2.png');
    }, undefined, ['--disable-webgl2']);
});
