// A range of designs: a CSV table of designs (a header of control names, a design a row) sent to
// the server, whose rows come back as they are done; the progress is the rows received, and the
// whole table is offered as a download.
import { call, download } from './api.js';
import { el } from './dom.js';
import { showMessage } from './messages.js';
import { t } from './texts.js';

function rowsOf(text) {
  return text.split(/\r\n|\n|\r/).filter((line) => line.trim()).length;
}

export class RangeView {
  render() {
    const chooser = el('input', { type: 'file', id: 'range-file', accept: '.csv,text/csv' });
    const search = el('input', { type: 'checkbox', id: 'range-search' });
    this.progress = el('progress', { id: 'range-progress', max: 1, value: 0, 'aria-label': t('Диапазон') });
    this.state = el('p', { id: 'range-state', 'aria-live': 'polite' });
    this.result = el('div', { id: 'range-result' });
    const start = el('button', { type: 'button', id: 'range-run', onclick: () => this.run(chooser.files[0], search.checked) },
      t('Рассчитать диапазон'));
    return el('div', { class: 'range' },
      el('div', { class: 'field' }, el('label', { for: 'range-file' }, t('Таблица вариантов (CSV)')), chooser),
      el('div', { class: 'field flag' }, el('label', {}, search, ` ${t('поиск опт. диаметра')}`)),
      start, this.progress, this.state, this.result);
  }

  async run(file, search) {
    if (!file) {
      await showMessage(t('Выберите таблицу вариантов (CSV)'));
      return;
    }
    const text = await file.text();
    const total = Math.max(rowsOf(text) - 1, 0);
    this.progress.max = Math.max(total, 1);
    this.progress.value = 0;
    this.result.replaceChildren();
    try {
      const response = await call(`/api/v1/range${search ? '?search=true' : ''}`, {
        body: text, type: 'text/csv', as: 'response' });
      const reader = response.body.getReader();
      const decoder = new TextDecoder();
      const parts = [];
      let received = '';
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        received += decoder.decode(value, { stream: true });
        const rows = Math.max((received.match(/\n/g) || []).length - 1, 0);
        this.progress.value = Math.min(rows, total);
        this.state.textContent = `${Math.min(rows, total)} / ${total}`;
      }
      const blob = new Blob(parts, { type: 'text/csv' });
      this.progress.value = total;
      this.state.textContent = `${total} / ${total}`;
      this.result.replaceChildren(el('button', { type: 'button', id: 'range-download', onclick: () => download(blob, 'range.csv') },
        `${t('Сохранить')} range.csv`));
    } catch (error) {
      await showMessage(t(error.message), { error: true });
    }
  }
}
