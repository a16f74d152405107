// The page in a real browser against the real server: sign in, a design calculated and searched
// with every shown number compared with the batch command's, the language, files, the
// comparison, the keyboard alone, accessibility by axe-core, and the two screen sizes.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { batch, requireTools, signIn, startBrowser, startServer } from './support.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const shots = process.env.RUROZORER_SHOTS || join(process.env.RUROZORER_BIN || '.', '..', 'web-shots');
const english = JSON.parse(readFileSync(join(process.env.RUROZORER_BIN || '.', 'web', 'data', 'texts', 'en.json'), 'utf8')).texts;

let server;
let browser;
let page;

before(async () => {
  requireTools();
  server = await startServer();
  browser = await startBrowser();
  page = await browser.newPage({ viewport: { width: 1366, height: 768 }, acceptDownloads: true, locale: 'ru-RU' });
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// Clicks a command and waits until the page has shown the answer of the route it calls.
async function command(selector, route) {
  const [response] = await Promise.all([
    page.waitForResponse((r) => r.url().includes(route) && r.request().method() === 'POST'),
    page.click(selector),
  ]);
  await page.waitForFunction(() => !document.querySelector('.design.busy'));
  return response;
}

async function shownTexts() {
  return page.evaluate(() => {
    const texts = {};
    for (const node of document.querySelectorAll('output[data-control]')) texts[node.dataset.control] = node.textContent;
    for (const node of document.querySelectorAll('input.edit[data-control]')) texts[node.dataset.control] = node.value;
    return texts;
  });
}

async function designOfPage() {
  return page.evaluate(() => window.rurozorer.form.values());
}

async function seriousFindings() {
  await page.addScriptTag({ content: axeSource });
  const result = await page.evaluate(async () => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('the sign-in page has no serious accessibility finding and refuses a wrong password', async () => {
  await page.goto(server.url);
  await page.waitForSelector('#user');
  assert.deepEqual(await seriousFindings(), []);
  await page.fill('#user', 'tester');
  await page.fill('#password', 'wrong');
  await page.click('.sign-in button[type=submit]');
  await page.waitForFunction(() => document.querySelector('#sign-in-error').textContent.trim());
  assert.match(await page.textContent('#sign-in-error'), /парол/);
});

test('the first load is small', async () => {
  const fresh = await browser.newPage();
  await fresh.goto(server.url, { waitUntil: 'networkidle' });
  const bytes = await fresh.evaluate(() => performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation'))
    .reduce((sum, entry) => sum + entry.transferSize, 0));
  await fresh.close();
  console.log(`first load: ${bytes} bytes over the wire`);
  assert.ok(bytes <= 150 * 1024, `${bytes} bytes`);
});

test('every result the page shows is what the batch command gives for the same design', async () => {
  await signIn(page, server.url);
  const design = { Edit1: '230', Edit3: '62', Edit5: '64', Edit7: '64', Edit9: '63', Edit31: '61', Edit19: '3', Edit20: '4',
    Edit18: '900', Edit27: '1200', Edit28: '800' };
  for (const [control, value] of Object.entries(design)) {
    const tab = await page.evaluate((c) => document.getElementById(`in-${c}`).closest('[role=tabpanel]').id, control);
    await page.click(`#${tab.replace('panel-', 'tab-')}`);
    await page.fill(`#in-${control}`, value);
  }
  await command('#button-Button2', '/api/v1/calculate');
  // The round trip of a calculation from the page, for the record (figures are no assertion).
  const times = await page.evaluate(async () => {
    const body = JSON.stringify({ parameters: window.rurozorer.form.values() });
    const list = [];
    for (let i = 0; i < 20; i += 1) {
      const start = performance.now();
      await (await fetch('/api/v1/calculate', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body })).json();
      list.push(performance.now() - start);
    }
    return list.sort((a, b) => a - b);
  });
  console.log(`calculation round trip from the page: median ${times[10].toFixed(1)} ms, slowest ${times[19].toFixed(1)} ms`);
  const expected = batch(server.folder, await designOfPage()).controls;
  const shown = await shownTexts();
  assert.ok(Object.keys(shown).length > 40);
  for (const [control, text] of Object.entries(shown)) {
    if (control in expected) assert.equal(text, expected[control], control);
  }
  assert.equal(shown.Edit1, '230');
  assert.ok(shown.Label68.length > 0);
});

test('a value the program refuses is shown beside its input with the program\'s message', async () => {
  await page.click('#tab-TabSheet1');
  await page.fill('#in-Edit1', '2O0');
  await page.click('#button-Button2');
  await page.waitForFunction(() => document.getElementById('err-Edit1').textContent.trim());
  assert.match(await page.textContent('#err-Edit1'), /2O0/);
  assert.equal(await page.getAttribute('#in-Edit1', 'aria-invalid'), 'true');
  await page.fill('#in-Edit1', '230');
  await command('#button-Button2', '/api/v1/calculate');
  assert.equal(await page.textContent('#err-Edit1'), '');
});

test('a message of the program shows in a message box that gives the focus back', async () => {
  await page.click('#tab-TabSheet1');
  await page.fill('#in-Edit26', '5');
  await page.click('#button-Button2');
  await page.waitForSelector('dialog.message[open]');
  const expected = batch(server.folder, await designOfPage()).messages;
  assert.deepEqual([await page.textContent('dialog.message p')], expected);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog.message'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'button-Button2');
  await page.fill('#in-Edit26', '0.25');
  await command('#button-Button2', '/api/v1/calculate');
});

test('the search draws its graph, whose best point is the batch search\'s optimum', async () => {
  await command('#button-Button6', '/api/v1/search');
  await page.waitForSelector('#graph-best');
  const best = await page.evaluate(() => {
    const node = document.getElementById('graph-best');
    return { diameter: Number(node.dataset.diameter), criterion: Number(node.dataset.criterion) };
  });
  const expected = batch(server.folder, await designOfPage(), ['--search']).controls;
  assert.equal(best.diameter.toFixed(2), expected.Label58);
  assert.equal(`${best.criterion.toFixed(3)} у.е.`, expected.Label81);
  const shown = await shownTexts();
  for (const control of ['Label58', 'Label81', 'Label125', 'Label120', 'Label122', 'Label74', 'Edit2']) {
    assert.equal(shown[control], expected[control], control);
  }
  // The pointer over the curve reads a point.
  const box = await page.locator('.graph-picture').boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  assert.match(await page.textContent('.graph .readout'), /\d+\.\d\d; .*\d+\.\d{3}/);
});

test('the language switches to English, is remembered for the user, and back', async () => {
  await page.selectOption('#language', 'en');
  await page.waitForFunction((text) => document.getElementById('tab-TabSheet1').textContent === text,
    english['Бутылка']);
  await page.waitForFunction(() => !document.querySelector('.design.busy'));
  assert.equal(await page.textContent('#results-title'), english['Результаты расчёта']);
  assert.equal(await page.textContent('#button-Button2'), english['расчет критерия']);
  await page.reload();
  await page.waitForFunction((text) => document.getElementById('tab-TabSheet1')?.textContent === text, english['Бутылка']);
  await page.waitForFunction(() => document.querySelector('#out-Label68')?.textContent.trim());
  await page.setViewportSize({ width: 1366, height: 768 });
  await page.screenshot({ path: join(shots, 'page-en-1366.png'), fullPage: true });
  await page.selectOption('#language', 'ru');
  await page.waitForFunction(() => document.getElementById('tab-TabSheet1').textContent === 'Бутылка');
  await page.waitForFunction(() => !document.querySelector('.design.busy'));
});

async function downloaded(name) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(`button[data-file="${name}"]`)]);
  const path = join(server.folder, download.suggestedFilename());
  await download.saveAs(path);
  return { path, bytes: readFileSync(path) };
}

test('the box blank DXF and the bottle PDF download whole', async () => {
  const dxf = await downloaded('blank.dxf');
  assert.ok(dxf.bytes.length > 1000, `${dxf.bytes.length} bytes`);
  assert.match(dxf.bytes.toString('latin1').slice(0, 40), /^\s*0\r?\nSECTION/);
  assert.match(dxf.bytes.toString('latin1').slice(-20), /EOF\s*$/);
  const pdf = await downloaded('bottle.pdf');
  assert.ok(pdf.bytes.length > 1000, `${pdf.bytes.length} bytes`);
  assert.equal(pdf.bytes.subarray(0, 5).toString('latin1'), '%PDF-');
  const info = spawnSync('pdfinfo', [pdf.path], { encoding: 'utf8' });
  assert.equal(info.status, 0, info.stderr);
  assert.match(info.stdout, /^Pages:\s+1$/m);
});

test('two designs compare side by side with the batch\'s numbers and a best mark', async () => {
  await page.click('#add-to-comparison');
  const first = await designOfPage();
  await page.click('#tab-TabSheet1');
  await page.fill('#in-Edit1', '250');
  await page.click('#add-to-comparison');
  const second = await designOfPage();
  await page.click('#tab-compare');
  await command('#run-comparison', '/api/v1/compare');
  await page.waitForSelector('.comparison-table');
  const totals = await page.$$eval('td[data-key="Label68"]', (cells) => cells.map((c) => c.firstChild.textContent));
  const expected = [first, second].map((design) => batch(server.folder, design).controls.Label68);
  assert.deepEqual(totals, expected);
  const marked = await page.$$eval('td[data-key="Label68"]', (cells) => cells.map((c) => c.classList.contains('best')));
  const lower = Number(expected[0]) <= Number(expected[1]) ? 0 : 1;
  assert.equal(marked[lower], true);
  assert.deepEqual(await seriousFindings(), []);
});

test('the signed-in page has no serious accessibility finding', async () => {
  await page.click('#tab-TabSheet1');
  assert.deepEqual(await seriousFindings(), []);
  await page.click('#tab-TabSheet4');
  assert.deepEqual(await seriousFindings(), []);
});

test('the keyboard alone signs in, reaches every control of a tab and calculates', async () => {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, locale: 'ru-RU' });
  const keys = await context.newPage();
  await keys.goto(server.url);
  await keys.waitForSelector('#user');
  await keys.keyboard.type('tester');
  await keys.keyboard.press('Tab');
  await keys.keyboard.type('correct horse battery staple');
  await keys.keyboard.press('Enter');
  await keys.waitForFunction(() => document.querySelector('#out-Label68')?.textContent.trim());
  // Every control of the page outside the hidden tab panels is reached by Tab, with a visible focus
  // (the tabs other than the chosen one by the arrows, below).
  const wanted = await keys.$$eval('button, input, select, [tabindex="0"], label.button-like', (nodes) => nodes
    .filter((n) => !n.disabled && n.tabIndex >= 0 && n.offsetParent !== null && n.type !== 'radio' &&
      !n.classList.contains('visually-hidden'))
    .map((n) => n.id || n.dataset.file || n.dataset.control || n.textContent.trim()));
  const reached = new Set();
  for (let i = 0; i < wanted.length + 40; i += 1) {
    await keys.keyboard.press('Tab');
    const focused = await keys.evaluate(() => {
      const n = document.activeElement;
      if (n === document.body || n === document.documentElement) return null;  // past the last control
      const style = getComputedStyle(n);
      return { name: n.id || n.dataset.file || n.dataset.control || n.textContent.trim(),
        visible: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    });
    if (!focused) continue;
    reached.add(focused.name);
    assert.ok(focused.visible, `no visible focus on ${focused.name}`);
  }
  const missed = wanted.filter((name) => !reached.has(name));
  assert.deepEqual(missed, []);
  // The arrows move between tabs; Enter on the command calculates.
  await keys.focus('#tab-TabSheet1');
  await keys.keyboard.press('ArrowRight');
  assert.equal(await keys.evaluate(() => document.activeElement.id), 'tab-TabSheet2');
  assert.equal(await keys.getAttribute('#tab-TabSheet2', 'aria-selected'), 'true');
  await keys.focus('#button-Button2');
  const [response] = await Promise.all([keys.waitForResponse((r) => r.url().includes('/api/v1/calculate')),
    keys.keyboard.press('Enter')]);
  assert.equal(response.status(), 200);
  await context.close();
});

test('no sideways scrolling at 1366 × 768 and on a 390 × 844 phone', async () => {
  await page.click('#tab-TabSheet1');
  for (const [width, height] of [[1366, 768], [390, 844]]) {
    await page.setViewportSize({ width, height });
    for (const tab of ['TabSheet1', 'TabSheet2', 'TabSheet3', 'TabSheet4', 'TabSheet5', 'compare', 'range']) {
      await page.click(`#tab-${tab}`);
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `${width}×${height}, ${tab}: ${overflow} px too wide`);
    }
    await page.click('#tab-TabSheet1');
    await page.screenshot({ path: join(shots, `page-ru-${width}.png`), fullPage: true });
  }
  writeFileSync(join(shots, 'README'), 'Screenshots of the page taken by the page tests.\n');
});

test('a session that ended brings the sign-in form back', async () => {
  const context = await browser.newContext({ locale: 'ru-RU' });
  const ended = await context.newPage();
  await signIn(ended, server.url);
  await context.clearCookies();
  await ended.click('#button-Button2');
  await ended.waitForSelector('#user');
  assert.equal(await ended.$$eval('dialog', (d) => d.length), 0);
  await context.close();
});
