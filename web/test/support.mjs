// What the page's tests stand on: the real server started on a free loopback port with a data
// folder of its own and one engineer, the batch command for the numbers a page must show, and
// Debian's Chromium driven by playwright-core.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const chromiumPath = process.env.RUROZORER_CHROMIUM || '/usr/bin/chromium';
export const programs = process.env.RUROZORER_BIN;
export const user = { name: 'tester', password: 'correct horse battery staple' };

// Stops the run with one clear line when something the tests need is missing.
export function requireTools() {
  if (!programs) throw new Error('RUROZORER_BIN is not set: run the page tests through ctest');
  if (!existsSync(chromiumPath)) {
    throw new Error(`no Chromium at ${chromiumPath}: install Debian's chromium (scripts/install-deps.sh)`);
  }
  for (const program of ['rurozorer-server', 'rurozorer-batch']) {
    if (!existsSync(join(programs, program))) throw new Error(`no ${program} in ${programs}: build it first`);
  }
}

function quietEnvironment(home) {
  return { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), QT_QPA_PLATFORM: 'offscreen',
    LANG: 'ru_RU.UTF-8' };
}

export async function startServer() {
  const folder = mkdtempSync(join(tmpdir(), 'rurozorer-page-'));
  const data = join(folder, 'data');
  const environment = quietEnvironment(folder);
  const made = spawnSync(join(programs, 'rurozorer-server'),
    ['--data', data, 'user', 'add', user.name, '--role', 'engineer'],
    { input: `${user.password}\n`, env: environment, encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`user add failed: ${made.stderr}`);
  const server = spawn(join(programs, 'rurozorer-server'), ['--data', data, '--listen', '127.0.0.1:0'],
    { env: environment, stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (chunk) => { errors += chunk; });
  const address = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${errors}`)), 30000);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /listening on (\S+)/.exec(out);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${errors}`)));
  });
  server.stdout.resume();
  return {
    url: `http://${address}/`,
    folder,
    async stop() {
      server.kill('SIGTERM');
      await new Promise((resolve) => server.once('exit', resolve));
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// What `rurozorer-batch --json` prints for a design given as control = value pairs.
export function batch(folder, parameters, options = []) {
  const request = join(folder, 'request.ini');
  const lines = Object.entries(parameters).map(([name, value]) => `${name}=${value}`);
  writeFileSync(request, `[Parameters]\r\n${lines.join('\r\n')}\r\n`);
  const run = spawnSync(join(programs, 'rurozorer-batch'), ['--json', ...options, request],
    { env: quietEnvironment(folder), encoding: 'utf8' });
  if (run.status !== 0 && run.status !== 1) throw new Error(`rurozorer-batch failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

export async function startBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

export async function signIn(page, url) {
  await page.goto(url);
  await page.fill('#user', user.name);
  await page.fill('#password', user.password);
  await page.click('.sign-in button[type=submit]');
  await page.waitForFunction(() => document.querySelector('#out-Label68')?.textContent.trim());
}
