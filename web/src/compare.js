// The comparison of designs: up to 20, the current design or design files from the PC, side by
// side with the comparison window's rows and its marks of the best value.
import { call, download } from './api.js';
import { announce, el } from './dom.js';
import { showMessage } from './messages.js';
import { language, t } from './texts.js';

const mostDesigns = 20;

export class Comparison {
  constructor(rows, itemsOf) {
    this.rows = rows;        // the window's rows: {key, caption, result}
    this.itemsOf = itemsOf;  // the items of a radio group, to show an index as the window does
    this.designs = [];       // {name, parameters} or {name, file}
    this.answer = null;
  }

  add(design) {
    if (this.designs.length >= mostDesigns) {
      showMessage(t('Сравниваются не более 20 вариантов'));
      return false;
    }
    this.designs.push(design);
    this.answer = null;
    this.refresh();
    announce(`${t('Вариант')} ${this.designs.length}`);
    return true;
  }

  addCurrent(parameters) {
    return this.add({ parameters });
  }

  render() {
    const chooser = el('input', { type: 'file', id: 'compare-file', accept: '.ini,.txt', multiple: true,
      class: 'visually-hidden', onchange: () => this.addFiles(chooser) });
    this.list = el('ol', { class: 'compared', id: 'compared' });
    this.table = el('div', { class: 'table-place', id: 'comparison-table' });
    this.element = el('div', { class: 'comparison' },
      el('div', { class: 'file-bar' },
        el('label', { for: 'compare-file', class: 'button-like', tabindex: 0,
          onkeydown: (event) => { if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); chooser.click(); } } },
        t('Добавить файл…')),
        chooser,
        el('button', { type: 'button', id: 'run-comparison', onclick: () => this.run() }, t('Сравнение вариантов')),
        el('button', { type: 'button', id: 'comparison-csv', onclick: () => this.csv() }, 'CSV')),
      this.list, this.table);
    this.refresh();
    return this.element;
  }

  nameOf(design, index) {
    return design.name || `${t('Вариант')} ${index + 1}`;
  }

  refresh() {
    if (!this.list) return;
    this.list.replaceChildren(...this.designs.map((design, index) => el('li', {},
      this.nameOf(design, index), ' ',
      el('button', { type: 'button', class: 'small', 'aria-label': `${t('Удалить')} ${this.nameOf(design, index)}`,
        onclick: () => { this.designs.splice(index, 1); this.answer = null; this.refresh(); } }, '×'))));
    this.table.replaceChildren(this.answer ? this.renderTable(this.answer) : '');
  }

  async addFiles(chooser) {
    for (const file of chooser.files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      // A design file is in the Windows code page of the program; its numbers are ASCII.
      const text = new TextDecoder('windows-1251').decode(bytes);
      if (!this.add({ name: file.name, file: text })) break;
    }
    chooser.value = '';
  }

  body() {
    return { designs: this.designs, language: language() };
  }

  async run() {
    if (this.designs.length < 2) {
      await showMessage(t('Для сравнения нужно не менее двух вариантов'));
      return;
    }
    try {
      this.answer = await call('/api/v1/compare', { json: this.body() });
      this.refresh();
      announce(t('Сравнение вариантов'));
    } catch (error) {
      await showMessage(t(error.message), { error: true });
    }
  }

  async csv() {
    if (this.designs.length < 2) {
      await showMessage(t('Для сравнения нужно не менее двух вариантов'));
      return;
    }
    try {
      const { blob, name } = await call('/api/v1/compare?format=csv', { json: this.body(), as: 'file' });
      download(blob, name);
    } catch (error) {
      await showMessage(t(error.message), { error: true });
    }
  }

  cellText(row, text) {
    const items = this.itemsOf(row.key);
    if (items && /^\d+$/.test(text) && items[Number(text)] !== undefined) return t(items[Number(text)]);
    return text;
  }

  renderTable(answer) {
    const head = el('tr', {}, el('th', { scope: 'col' }, ''),
      answer.columns.map((column) => el('th', { scope: 'col' }, column.name)));
    const body = this.rows.map((row) => el('tr', { class: row.result ? 'result' : 'input' },
      el('th', { scope: 'row' }, t(row.caption)),
      answer.columns.map((column) => {
        // Every column that holds the best value is marked, as the window marks them.
        const first = answer.best[row.key];
        const best = first !== undefined && column.controls[row.key] === answer.columns[first].controls[row.key];
        return el('td', { class: best ? 'best' : undefined, 'data-key': row.key },
          this.cellText(row, column.controls[row.key] ?? ''),
          best ? el('span', { class: 'best-mark', title: t('Лучшее значение') }, ' ★',
            el('span', { class: 'visually-hidden' }, ` ${t('Лучшее значение')}`)) : null);
      })));
    return el('div', { class: 'scroll-x', tabindex: 0, role: 'region', 'aria-label': t('Сравнение вариантов') },
      el('table', { class: 'comparison-table' }, el('thead', {}, head), el('tbody', {}, body)));
  }
}
