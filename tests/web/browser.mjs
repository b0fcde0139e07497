// What the page's browser tests and benchmark share: Debian's Chromium
// started by puppeteer-core (which downloads no browser), the page opened
// from its file, its downloads caught, and the real programs run on the same
// data.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

// A program by name: $env if set, else the first of names on PATH.
export function findProgram(env, names) {
  if (process.env[env]) return process.env[env];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const p = path.join(dir || '.', name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* not here */ }
    }
  }
  return null;
}

export function scratchDir(prefix) { return fs.mkdtempSync(path.join(os.tmpdir(), prefix)); }

// Chromium headless, with a profile of its own and nothing in the
// background; the sandbox is dropped only for root, who cannot have it.
export async function launch() {
  const executablePath = findProgram('VIGATRON_CHROMIUM', ['chromium', 'chromium-browser']);
  if (!executablePath) throw new Error('chromium not found (install it, or set VIGATRON_CHROMIUM)');
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--font-render-hinting=none'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath, headless: true, args, userDataDir: scratchDir('vigatron-perfil-')});
}

// The page's address, with parameters.
export function pageUrl(page, params = '') { return pathToFileURL(path.resolve(page)).href + params; }

// Catches the browser's downloads: download(click) runs click and resolves
// to {name, bytes} of the file it downloaded.
export async function catchDownloads(browser) {
  const dir = scratchDir('vigatron-descargas-');
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true});
  const names = new Map();
  const waiting = new Map();
  session.on('Browser.downloadWillBegin', (e) => names.set(e.guid, e.suggestedFilename));
  session.on('Browser.downloadProgress', (e) => {
    if (e.state !== 'completed' && e.state !== 'canceled') return;
    const done = waiting.get('next');
    waiting.delete('next');
    if (done) done(e);
  });
  // Chromium starts at most about ten downloads a second and drops the
  // rest: the clicks are spaced as a user's would be.
  let last = 0;
  return async (click) => {
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, last + 110 - Date.now())));
    last = Date.now();
    const finished = new Promise((resolve, reject) => {
      waiting.set('next', resolve);
      setTimeout(() => reject(new Error('no download within 20 s')), 20000);
    });
    await click();
    const e = await finished;
    if (e.state !== 'completed') throw new Error('the download was canceled');
    const file = path.join(dir, e.guid);
    const bytes = fs.readFileSync(file);
    fs.rmSync(file);
    return {name: names.get(e.guid), bytes};
  };
}

// vigatron on a dialogue, in a fresh folder: its resultados.txt, and the
// folder for vigatron-informe.
export function runVigatron(vigatron, dialogue) {
  const dir = scratchDir('vigatron-run-');
  const r = spawnSync(vigatron, [], {cwd: dir, input: dialogue});
  if (r.status !== 0) throw new Error(`vigatron failed on ${JSON.stringify(dialogue)}: ${r.stderr}`);
  return {dir, results: fs.readFileSync(path.join(dir, 'resultados.txt'))};
}

// vigatron-informe in that folder: its resultados.csv and resultados.html,
// or, where it refuses the file, its message (without its name and the
// file's).
export function runInforme(informe, dir, args) {
  const r = spawnSync(informe, [...args, 'resultados.txt'], {cwd: dir, encoding: 'utf8'});
  if (r.status === 1) {
    const prefix = 'vigatron-informe: resultados.txt: ';
    return {refusal: r.stderr.slice(r.stderr.lastIndexOf(prefix) + prefix.length).trimEnd()};
  }
  if (r.status !== 0) throw new Error(`vigatron-informe failed: ${r.stderr}`);
  return {csv: fs.readFileSync(path.join(dir, 'resultados.csv')),
    html: fs.readFileSync(path.join(dir, 'resultados.html'))};
}

// Sets form fields as pasted text, then lets the page see the change with
// one input event, as a paste does.
export async function setFields(page, fields) {
  await page.evaluate((fields) => {
    let last = null;
    for (const [id, value] of Object.entries(fields)) {
      last = document.getElementById(id);
      if (last.type === 'checkbox') last.checked = Boolean(value);
      else last.value = value;
    }
    last.dispatchEvent(new Event('input', {bubbles: true}));
  }, fields);
}

// A new tab on url, once the page has its first results; before it loads,
// before(page) may watch it.
export async function openPage(browser, url, before = () => {}) {
  const page = await browser.newPage();
  before(page);
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.listo === '1');
  return page;
}
