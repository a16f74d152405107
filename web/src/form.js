// The design form: the main window's inputs under its tabs, from the window's own description
// (data/form.json). The inputs hold the design: values() is what a calculation is asked for,
// show() writes what a calculation answered back into them, as the window's controls show it.
import { el, uniqueId } from './dom.js';
import { t } from './texts.js';

// The box size edits: typed by the user they are the box size of the next calculations, as in
// the window; "Восстановить расчётные размеры" goes back to the calculated size.
const boxSize = ['Edit45', 'Edit46', 'Edit47'];

function captionText(caption) {
  return (caption || []).map((text) => t(text).trim()).join(' ');
}

export class DesignForm {
  constructor(description) {
    this.description = description;
    this.inputs = new Map();  // control → {element(s), kind, default}
    this.errors = new Map();  // control → error element
    this.manualBoxSize = false;
    this.values_ = new Map();
    for (const tab of description.tabs) {
      for (const input of tab.inputs) this.values_.set(input.control, input.default);
    }
    for (const input of description.vehicle?.inputs || []) this.values_.set(input.control, input.default);
    for (const row of description.results) {
      for (const item of row) if (item.kind === 'edit') this.values_.set(item.control, item.default);
    }
  }

  // Every input of a tab, in rows as the window lines them up; section titles as headings.
  renderTab(tab) {
    const body = el('div', { class: 'form-tab' });
    let section = null;
    let group = null;
    for (let i = 0; i < tab.inputs.length; i += 1) {
      const input = tab.inputs[i];
      if (input.section && input.section !== section) {
        section = input.section;
        group = el('section', { class: 'section' }, el('h3', {}, t(section)));
        body.append(group);
      } else if (!group) {
        group = el('section', { class: 'section' });
        body.append(group);
      }
      // Edits that share one caption (the box size, the pallet's length and width) stand in one row.
      const joined = [input];
      if (input.kind === 'number' || input.kind === 'integer') {
        while (i + 1 < tab.inputs.length && (tab.inputs[i + 1].kind === 'number' || tab.inputs[i + 1].kind === 'integer') &&
               captionText(tab.inputs[i + 1].caption) === captionText(input.caption) && captionText(input.caption)) {
          joined.push(tab.inputs[i + 1]);
          i += 1;
        }
      }
      group.append(this.renderInput(joined));
    }
    if (tab.outputs.length) {
      const results = el('dl', { class: 'outputs' });
      for (const output of tab.outputs) {
        results.append(el('div', { class: 'output' },
          el('dt', {}, captionText(output.caption)),
          el('dd', {}, el('output', { id: `out-${output.control}`, 'data-control': output.control }),
            output.unit ? ` ${t(output.unit)}` : '')));
      }
      body.append(results);
    }
    return body;
  }

  // The inputs of another window the design keeps, under the window's caption.
  renderWindowInputs(window) {
    return el('section', { class: 'section window-inputs' }, el('h3', {}, t(window.caption)),
      window.inputs.map((input) => this.renderInput([input])));
  }

  renderInput(inputs) {
    const first = inputs[0];
    if (first.kind === 'flag') return this.renderFlag(first);
    if (first.kind === 'choice') return this.renderChoice(first);
    const caption = captionText(first.caption);
    const captionId = uniqueId('caption');
    const row = el('div', { class: inputs.length === 1 ? 'field' : 'field joined' });
    if (inputs.length === 1) {
      const id = `in-${first.control}`;
      row.append(el('label', { for: id, id: captionId }, caption || first.control));
      row.append(this.renderEdit(first, { id, 'aria-describedby': `err-${first.control}` }, first.unit));
    } else {
      row.append(el('span', { id: captionId, class: 'caption' }, caption));
      inputs.forEach((input, n) => {
        row.append(this.renderEdit(input, {
          id: `in-${input.control}`,
          'aria-label': `${caption} (${n + 1}/${inputs.length})`,
          'aria-describedby': `err-${input.control}`,
        }, input.unit));
      });
    }
    return row;
  }

  // One edit with its unit and the place of its message.
  renderEdit(input, attributes, unit) {
    const integer = input.kind === 'integer';
    const edit = el('input', {
      ...attributes,
      type: 'text',
      inputmode: integer ? 'numeric' : 'decimal',
      autocomplete: 'off',
      spellcheck: 'false',
      class: 'edit',
      value: this.values_.get(input.control) ?? input.default,
      disabled: input.enabled === false,
      'data-control': input.control,
      oninput: () => this.typed(input.control),
    });
    this.inputs.set(input.control, { element: edit, kind: input.kind });
    const error = el('span', { class: 'error', id: `err-${input.control}`, role: 'alert' });
    this.errors.set(input.control, error);
    return el('span', { class: 'edit-unit' }, edit, el('span', { class: 'unit' }, unit ? t(unit) : ''), error);
  }

  renderFlag(input) {
    const box = el('input', {
      type: 'checkbox',
      id: `in-${input.control}`,
      'data-control': input.control,
      onchange: () => this.typed(input.control),
    });
    box.checked = (this.values_.get(input.control) ?? input.default) === '1';
    this.inputs.set(input.control, { element: box, kind: 'flag' });
    return el('div', { class: 'field flag' }, el('label', {}, box, ` ${captionText(input.caption)}`));
  }

  renderChoice(input) {
    const name = `choice-${input.control}`;
    const current = this.values_.get(input.control) ?? input.default;
    const radios = input.items.map((item, index) => {
      const radio = el('input', { type: 'radio', name, value: String(index), 'data-control': input.control,
        onchange: () => this.typed(input.control) });
      radio.checked = String(index) === current;
      return el('label', { class: 'item' }, radio, ` ${t(item)}`);
    });
    const set = el('fieldset', { class: 'choice', id: `in-${input.control}` },
      el('legend', {}, captionText(input.caption)), radios);
    this.inputs.set(input.control, { element: set, kind: 'choice' });
    return set;
  }

  typed(control) {
    if (boxSize.includes(control)) this.manualBoxSize = true;
    this.clearError(control);
    this.read(control);
  }

  // The value of a control from its element into the design.
  read(control) {
    const input = this.inputs.get(control);
    if (!input) return;
    if (input.kind === 'flag') {
      this.values_.set(control, input.element.checked ? '1' : '0');
    } else if (input.kind === 'choice') {
      const checked = input.element.querySelector('input:checked');
      this.values_.set(control, checked ? checked.value : '-1');
    } else {
      this.values_.set(control, input.element.value);
    }
  }

  // The design as a calculation takes it: every input's text. The box size only when the user
  // typed it; otherwise the calculation sizes the box.
  values() {
    for (const control of this.inputs.keys()) this.read(control);
    const parameters = {};
    for (const [control, value] of this.values_) {
      if (boxSize.includes(control) && !this.manualBoxSize) continue;
      if (this.isVehicleInput(control)) continue;
      parameters[control] = value;
    }
    return parameters;
  }

  // The vehicle loading window's inputs: they go with that window's request, as its choices.
  isVehicleInput(control) {
    return (this.description.vehicle?.inputs || []).some((input) => input.control === control);
  }

  vehicleValues() {
    const values = {};
    for (const input of this.description.vehicle?.inputs || []) {
      this.read(input.control);
      values[input.control] = this.values_.get(input.control);
    }
    return values;
  }

  // The texts an answer's controls hold, written into the inputs and outputs.
  show(controls) {
    for (const [control, text] of Object.entries(controls)) {
      if (this.values_.has(control)) this.values_.set(control, text);
      const input = this.inputs.get(control);
      if (input) {
        if (input.kind === 'flag') input.element.checked = text === '1';
        else if (input.kind === 'choice') {
          for (const radio of input.element.querySelectorAll('input')) radio.checked = radio.value === text;
        } else input.element.value = text;
      }
    }
    for (const output of document.querySelectorAll('output[data-control]')) {
      const text = controls[output.dataset.control];
      if (text !== undefined) output.textContent = text;
    }
  }

  // A design opened from a file: its values, the box size as the file holds it.
  load(controls, manualBoxSize) {
    this.show(controls);
    this.manualBoxSize = manualBoxSize;
  }

  restoreCalculatedBoxSize() {
    this.manualBoxSize = false;
  }

  showError(control, message) {
    const error = this.errors.get(control);
    const input = this.inputs.get(control);
    if (!error || !input) return false;
    error.textContent = message;
    input.element.setAttribute('aria-invalid', 'true');
    return input.element;
  }

  clearError(control) {
    const error = this.errors.get(control);
    if (error) error.textContent = '';
    this.inputs.get(control)?.element.removeAttribute('aria-invalid');
  }

  clearErrors() {
    for (const control of this.errors.keys()) this.clearError(control);
  }

  // The texts of the radio groups' items, for a comparison's rows.
  itemsOf(control) {
    for (const tab of this.description.tabs) {
      const input = tab.inputs.find((i) => i.control === control);
      if (input) return input.items || null;
    }
    return null;
  }
}
