// The results panel, row by row as the window shows it (data/form.json "results"): captions,
// the values the calculation writes, the factor and radius edits, and the two commands.
import { el } from './dom.js';
import { t } from './texts.js';

export function renderResults(rows, form, resultControls, commands) {
  const panel = el('section', { class: 'results', 'aria-labelledby': 'results-title' });
  for (const row of rows) {
    const line = el('div', { class: 'results-row' });
    for (const item of row) {
      const node = renderItem(item, form, resultControls, commands);
      if (node) line.append(node);
    }
    if (line.childNodes.length) panel.append(line);
  }
  return panel;
}

function renderItem(item, form, resultControls, commands) {
  const style = [];
  if (item.bold) style.push('font-weight:bold');
  if (item.points) style.push(`font-size:${(item.points / 8).toFixed(2)}em`);
  if (item.kind === 'label') {
    const attributes = { style: style.join(';') || undefined, class: 'results-label' };
    if (item.control === 'Label54') {
      return el('h2', { ...attributes, id: 'results-title' }, t(item.text));
    }
    if (resultControls.includes(item.control)) {
      return el('output', { ...attributes, id: `out-${item.control}`, 'data-control': item.control }, item.text);
    }
    return el('span', attributes, t(item.text));
  }
  if (item.kind === 'edit') {
    const caption = (item.caption || []).map((text) => t(text).trim()).join(' ');
    return form.renderEdit({ control: item.control, kind: 'number', default: item.default },
      { id: `in-${item.control}`, 'aria-label': caption, 'aria-describedby': `err-${item.control}` }, item.unit);
  }
  const command = commands[item.control];
  if (!command) return null;  // a command of the window the page does not offer
  return el('button', { type: 'button', id: `button-${item.control}`, class: 'command', title: item.hint ? t(item.hint) : undefined,
    style: style.join(';') || undefined, onclick: command }, t(item.text));
}
