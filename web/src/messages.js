// The system's messages as the window shows them: a message box with one OK button, which takes
// the focus and gives it back when closed. Messages come one after another.
import { el } from './dom.js';
import { t } from './texts.js';

let queue = Promise.resolve();

export function showMessage(text, { error = false } = {}) {
  queue = queue.then(() => new Promise((resolve) => {
    const back = document.activeElement;
    const ok = el('button', { type: 'button', class: 'ok' }, t('ОК'));
    const body = el('p', { id: 'message-text' }, text);
    const dialog = el('dialog', { class: error ? 'message error' : 'message', role: 'alertdialog',
      'aria-labelledby': 'message-title', 'aria-describedby': 'message-text' },
    el('h2', { id: 'message-title' }, 'Rurozorer'), body, ok);
    const close = () => {
      dialog.close();
      dialog.remove();
      if (back && back.focus) back.focus();
      resolve();
    };
    ok.addEventListener('click', close);
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); close(); });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  }));
  return queue;
}
