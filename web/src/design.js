// The design view: the form under the window's tabs, the results panel with the calculation and
// the search, the pictures and the files of the design, opening and saving a design file.
import { call, download } from './api.js';
import { announce, el } from './dom.js';
import { DesignForm } from './form.js';
import { bestPoint, renderGraph } from './graph.js';
import { showMessage } from './messages.js';
import { bottleSketch, palletLayer, pngPicture, vehicleFloor, windowTexts } from './pictures.js';
import { renderResults } from './results.js';
import { renderTabs } from './tabs.js';
import { language, t } from './texts.js';

// The windows the tabs' buttons open, and what the page shows of each.
const windowButtons = {
  Button10: { window: 'bottles', png: true },
  Button4: { window: 'blank', png: true },
  Button5: { window: 'lattice', png: true },
  Button9: { window: 'palletizer', png: true, layer: true },
  VehicleLoadingButton: { window: 'vehicle', plan: true },
};

// The files of a design: the name the server gives them and the program's text that names them.
export const fileKinds = [
  ['blank.dxf', 'Развёртка ящика'],
  ['bottle.dxf', 'Чертёж бутылки'],
  ['bottle.pdf', 'Чертёж бутылки'],
  ['bottle.stl', 'Модель бутылки (STL)'],
  ['pattern.json', 'Сохранить схему укладки'],
  ['pattern.csv', 'Сохранить схему укладки'],
  ['gost.pdf', 'Отчет расчета по ГОСТ 9142-2014'],
  ['criterion.pdf', 'Отчёт по расчёту критерия'],
  ['optimization.pdf', 'Отчёт по поиску оптимального диаметра'],
];

export class DesignView {
  constructor(description, me, onAddToComparison) {
    this.description = description;
    this.me = me;
    this.form = new DesignForm(description);
    this.onAddToComparison = onAddToComparison;
    this.graphPoints = null;
    this.controls = null;
    this.busy = false;
  }

  canWriteFiles() {
    return this.me.role === 'engineer' || this.me.role === 'admin';
  }

  render(extraPages) {
    this.form.inputs.clear();
    this.form.errors.clear();
    const pages = this.description.tabs.map((tab) => ({
      id: tab.control,
      caption: t(tab.caption),
      content: this.renderTab(tab),
    }));
    this.tabs = renderTabs([...pages, ...extraPages], 'Rurozorer');
    const commands = {
      Button2: () => this.run('calculate'),
      Button6: () => this.run('search'),
    };
    const results = renderResults(this.description.results, this.form, this.description.resultControls, commands);
    this.element = el('div', { class: 'design' },
      el('div', { class: 'work' }, this.renderFileBar(), this.tabs.element),
      el('aside', { class: 'side' }, results, this.renderFiles()));
    if (this.controls) this.form.show(this.controls);
    this.drawSketch();
    this.drawGraph();
    return this.element;
  }

  renderTab(tab) {
    const content = [this.form.renderTab(tab)];
    // Each window the tab opens shows in a place of its own, under the tab's commands.
    const pictures = el('div', { class: 'pictures', id: `pictures-${tab.control}` });
    const buttons = el('div', { class: 'tab-commands' });
    for (const button of tab.buttons || []) {
      const opens = windowButtons[button.control];
      let action = null;
      if (opens) {
        const place = el('div', { class: 'window-place', id: `window-${opens.window}` });
        pictures.append(place);
        action = () => this.openWindow(opens, button.text, place);
      }
      if (button.control === 'Button7') action = () => this.drawSketch();
      else if (button.control === 'Button12') action = () => { this.form.restoreCalculatedBoxSize(); this.run('calculate'); };
      if (action) {
        buttons.append(el('button', { type: 'button', id: `button-${button.control}`, onclick: action }, t(button.text)));
      }
    }
    if (tab.control === 'TabSheet1') content.push(el('div', { class: 'sketch-place', id: 'bottle-sketch' }));
    // The vehicle loading window's inputs, with the pallet whose loading they choose (they go with
    // that window's request).
    if (tab.control === 'TabSheet4' && this.description.vehicle) content.push(this.form.renderWindowInputs(this.description.vehicle));
    if (tab.control === 'TabSheet5') content.push(el('div', { id: 'graph-place', class: 'graph-place' }));
    if (buttons.childNodes.length) content.push(buttons);
    content.push(pictures);
    return content;
  }

  renderFileBar() {
    const chooser = el('input', { type: 'file', id: 'design-file', accept: '.ini,.txt,text/plain', class: 'visually-hidden',
      onchange: () => this.openFile(chooser) });
    return el('div', { class: 'file-bar' },
      el('label', { for: 'design-file', class: 'button-like', tabindex: 0,
        onkeydown: (event) => { if (event.key === 'Enter' || event.key === ' ') { event.preventDefault(); chooser.click(); } } },
      t('Открыть…')),
      chooser,
      el('button', { type: 'button', id: 'save-design', onclick: () => this.saveFile() }, t('Сохранить как…')),
      el('button', { type: 'button', id: 'add-to-comparison', onclick: () => this.onAddToComparison(this.form.values()) },
        t('Добавить в сравнение')));
  }

  renderFiles() {
    if (!this.canWriteFiles()) return null;
    const list = el('ul', { class: 'files' });
    for (const [name, caption] of fileKinds) {
      list.append(el('li', {}, el('button', { type: 'button', class: 'file', 'data-file': name,
        onclick: () => this.downloadFile(name) }, `${t(caption)} (${name})`)));
    }
    return el('section', { class: 'files-section', 'aria-labelledby': 'files-title' },
      el('h2', { id: 'files-title' }, t('Файлы')), list);
  }

  request() {
    return { parameters: this.form.values(), language: language() };
  }

  setBusy(busy) {
    this.busy = busy;
    this.element?.classList.toggle('busy', busy);
    for (const id of ['button-Button2', 'button-Button6']) {
      const button = document.getElementById(id);
      if (button) button.setAttribute('aria-disabled', String(busy));
    }
  }

  // The full calculation or the search, as the buttons of the window run them.
  async run(kind) {
    if (this.busy) return;
    this.form.clearErrors();
    this.setBusy(true);
    try {
      const answer = await call(`/api/v1/${kind}`, { json: this.request() });
      this.controls = answer.controls;
      this.form.show(answer.controls);
      this.drawSketch();
      if (kind === 'search') {
        this.graphPoints = answer.graph ? answer.graph.points : null;
        this.drawGraph();
        if (!answer.error) this.tabs.select(this.description.tabs.findIndex((tab) => tab.control === 'TabSheet5'), false);
      }
      announce(`${t('Итоговая стоимость (на 1 л. продукта)')}: ${answer.controls.Label68 ?? ''}`);
      for (const message of answer.messages || []) await showMessage(message);
      if (answer.error) await showMessage(answer.error, { error: true });
    } catch (error) {
      await this.refused(error);
    } finally {
      this.setBusy(false);
    }
  }

  // A refusal: a control's own message beside it, anything else as a message box.
  async refused(error) {
    if (error.status === 401) return;  // the page has gone back to the sign-in form
    const control = error.problem && error.problem.control;
    const message = t(error.message);
    if (control) {
      const tabIndex = this.description.tabs.findIndex((tab) => tab.inputs.some((input) => input.control === control));
      if (tabIndex >= 0) this.tabs.select(tabIndex, false);
      const input = this.form.showError(control, message);
      if (input) {
        input.focus();
        return;
      }
    }
    await showMessage(message, { error: true });
  }

  drawSketch() {
    const place = this.element?.querySelector('#bottle-sketch');
    if (!place) return;
    const picture = bottleSketch(this.form.values());
    place.replaceChildren(...(picture ? [picture] : []));
  }

  drawGraph() {
    const place = this.element?.querySelector('#graph-place');
    if (!place) return;
    const room = this.element.querySelector('.work').clientWidth - 40;
    place.replaceChildren(renderGraph(this.graphPoints, room > 0 ? room : undefined));
  }

  async openWindow(opens, caption, place) {
    place.replaceChildren(el('p', { class: 'loading' }, '…'));
    try {
      const request = opens.window === 'vehicle' ? { ...this.request(), vehicle: this.form.vehicleValues() } : this.request();
      const answer = await call(`/api/v1/windows/${opens.window}`, { json: request });
      if (answer.error) {
        place.replaceChildren();
        await showMessage(answer.error, { error: true });
        return;
      }
      const window = answer.window || {};
      const shown = [el('h3', {}, window.caption || t(caption))];
      if (opens.layer) shown.push(palletLayer(window));
      if (opens.plan) shown.push(vehicleFloor(window));
      if (opens.png) {
        const { blob } = await call(`/api/v1/windows/${opens.window}?format=png`, { json: request, as: 'file' });
        shown.push(pngPicture(blob, window.caption || t(caption)));
      }
      shown.push(...windowTexts(window));
      place.replaceChildren(...shown.filter(Boolean));
    } catch (error) {
      place.replaceChildren();
      await this.refused(error);
    }
  }

  async downloadFile(name) {
    try {
      const { blob, name: fileName } = await call(`/api/v1/files/${name}`, { json: this.request(), as: 'file' });
      download(blob, fileName);
      announce(fileName);
    } catch (error) {
      await this.refused(error);
    }
  }

  async openFile(chooser) {
    const file = chooser.files[0];
    chooser.value = '';
    if (!file) return;
    try {
      const answer = await call('/api/v1/calculate', { body: await file.arrayBuffer(), type: 'application/octet-stream' });
      this.controls = answer.controls;
      this.form.load(answer.controls, false);
      this.drawSketch();
      announce(file.name);
      if (answer.error) await showMessage(answer.error, { error: true });
    } catch (error) {
      await showMessage(`${t('Ошибка в файле bottle.ini')}: ${t(error.message)}`, { error: true });
    }
  }

  async saveFile() {
    try {
      const { blob, name } = await call('/api/v1/design-file', { json: this.request(), as: 'file' });
      download(blob, name);
    } catch (error) {
      await this.refused(error);
    }
  }

  // The graph's best point as the page shows it (for a reader of the page and the tests).
  bestOfGraph() {
    return this.graphPoints ? bestPoint(this.graphPoints) : null;
  }
}
