// What the browser build is compared with: the desktop game in a 1280x720 window under Xvfb,
// and where its buttons sit in that window.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { repoRoot } from './game.mjs';

export const desktopBinary = resolve(repoRoot, process.env.GUNROAD_DESKTOP ?? 'build/default/gunroad');

// Centres of the buttons the tests touch, in pixels from the bottom left of a 1280x720 window
// (where the desktop game's scripts find them with "tap NAME"), and the points whose colours
// the menu screenshot must share with the desktop's.
export const LAYOUT = {
    btnOkStartMessage: [640, 228],  // the main menu's first-start message
    btnOkStartMessageTrucks: [640, 247],  // the truck selection's
    btnBeginner: [200, 307],
    btnSetting: [1145, 668],
    btnChi: [773, 315],
    btnSettingBack: [640, 157],
    btnGo: [640, 153],
    btnBulletRight: [1137, 152],
    centre: [640, 360],
    samples: {
        'the cash box': [250, 660],
        'the cash icon': [45, 665],
        'the first level button': [200, 230],
        'the story button': [540, 160],
    },
};

// The desktop's main menu after a first start's message is closed, as a PNG written to `out`.
export function desktopMenuScreenshot(out) {
    if (!existsSync(desktopBinary)) throw new Error(`${desktopBinary} is missing: build the desktop first (cmake --build --preset default)`);
    const dir = mkdtempSync(join(tmpdir(), 'gunroad-desktop-'));
    try {
        const script = join(dir, 'menu.script');
        const [x, y] = LAYOUT.btnOkStartMessage;
        const rep = join(dir, 'menu.json');
        const after = join(dir, 'settings.json');
        // Then the settings' buttons the tests touch: Chinese chosen and the popup closed.
        const touch = (t, name) => {
            const [tx, ty] = LAYOUT[name];
            return `${t} touch down 1 ${tx} ${ty}\n${(t + 0.1).toFixed(1)} touch up 1 ${tx} ${ty}\n`;
        };
        writeFileSync(script, touch(1.0, 'btnOkStartMessage') + `2.1 screenshot ${out}\n2.1 report ${rep}\n` +
            touch(2.5, 'btnSetting') + touch(4.5, 'btnChi') + touch(5.5, 'btnSettingBack') + `6.5 report ${after}\n6.6 quit\n`);
        execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', desktopBinary, '--data-dir', join(dir, 'data'),
            '--skip-intro', '--size', '1280x720', '--script', script], { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
        // The same touch must have closed the message there: else the table above is out of date.
        const menu = JSON.parse(readFileSync(rep, 'utf8')).frontend.mainMenu;
        if (menu.startMessageShown) throw new Error(`the desktop's first-start message did not close at (${x}, ${y}): the layout table is out of date`);
        const settings = JSON.parse(readFileSync(after, 'utf8'));
        const language = settings.settings.playerdata_key?.value ?? '';
        if (!/Chinese/.test(language) || settings.frontend.mainMenu.settingsShown)
            throw new Error('the desktop did not choose Chinese and close its settings at btnSetting, btnChi and btnSettingBack: the layout table is out of date');
        return readFileSync(out);
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}
