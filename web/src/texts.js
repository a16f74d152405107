// The interface language: the program's language files, looked up as the program does (by the
// exact Russian text; a text without a translation shows as it is).
import { data } from './api.js';

let table = {};
let code = 'ru';
const listeners = [];

export const languages = ['ru', 'en'];

export function t(text) {
  return Object.prototype.hasOwnProperty.call(table, text) ? table[text] : text;
}

export function language() {
  return code;
}

export async function loadLanguage(wanted) {
  const chosen = languages.includes(wanted) ? wanted : 'ru';
  let texts = {};
  try {
    texts = (await data(`texts/${chosen}.json`)).texts || {};
  } catch {
    texts = {};  // no language file: the source texts
  }
  table = texts;
  code = chosen;
  document.documentElement.lang = chosen;
  for (const listener of listeners) listener();
}

// Called after every change of language, so that shown texts follow.
export function onLanguage(listener) {
  listeners.push(listener);
}

// An element whose text is a source text, kept translated.
export function translated(node, text) {
  node.dataset.source = text;
  node.textContent = t(text);
  return node;
}

export function retranslate(root) {
  for (const node of root.querySelectorAll('[data-source]')) node.textContent = t(node.dataset.source);
  for (const node of root.querySelectorAll('[data-source-label]')) node.setAttribute('aria-label', t(node.dataset.sourceLabel));
}
