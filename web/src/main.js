// The page: signed in (the server's session cookie) it shows the design view with the comparison
// and the range; otherwise the sign-in form. The language is the user's own, kept by the server.
import { call, data } from './api.js';
import { el } from './dom.js';
import { Comparison } from './compare.js';
import { DesignView } from './design.js';
import { RangeView } from './range.js';
import { renderSignIn } from './signin.js';
import { language, languages, loadLanguage, t } from './texts.js';

const main = document.getElementById('main');
const who = document.getElementById('who');
const signOut = document.getElementById('sign-out');
const chooser = document.getElementById('language');
const languageCaption = document.getElementById('language-caption');

let description = null;
let me = null;
let view = null;
let comparison = null;
let range = null;
let names = {};

async function languageNames() {
  for (const code of languages) {
    try {
      names[code] = (await data(`texts/${code}.json`)).language || code;
    } catch {
      names[code] = code;
    }
  }
}

function renderHeader() {
  languageCaption.textContent = t('Язык');
  chooser.replaceChildren(...languages.map((code) => el('option', { value: code, selected: code === language() },
    names[code] || code)));
  signOut.textContent = t('Выйти');
  signOut.hidden = !me;
  who.hidden = !me;
  who.textContent = me ? `${me.name} (${t(roleText(me.role))})` : '';
}

function roleText(role) {
  return { viewer: 'просмотр', engineer: 'инженер', admin: 'администратор' }[role] || role;
}

function render() {
  renderHeader();
  if (!me) {
    main.replaceChildren(renderSignIn(signedIn));
    return;
  }
  const pages = [
    { id: 'compare', caption: t('Сравнение вариантов'), content: comparison.render() },
    { id: 'range', caption: t('Диапазон'), content: range.render() },
  ];
  main.replaceChildren(view.render(pages));
  window.rurozorer = view;  // the page's state, for a reader of the page and the tests
}

async function signedIn(who) {
  me = who;
  view = new DesignView(description, me, (parameters) => comparison.addCurrent(parameters));
  comparison = new Comparison(description.comparison, (control) => view.form.itemsOf(control));
  range = new RangeView();
  if (me.language && me.language !== language()) await loadLanguage(me.language);
  render();
  await view.run('calculate');  // the window calculates when it is first shown
}

chooser.addEventListener('change', async () => {
  const code = chooser.value;
  await loadLanguage(code);
  if (me && me.kind !== 'token') {
    try {
      me = await call('/api/v1/me', { method: 'PUT', json: { language: code } });
    } catch {
      // the language stays for this page; the server keeps the old one
    }
  }
  if (view) view.form.values();  // what was typed stays
  render();
  chooser.focus();
  if (me) await view.run(view.graphPoints ? 'search' : 'calculate');  // the results in the new language
});

signOut.addEventListener('click', async () => {
  try {
    await call('/api/v1/logout', { method: 'POST' });
  } finally {
    me = null;
    view = null;
    render();
  }
});

window.addEventListener('rurozorer-signed-out', () => {
  if (!me) return;
  me = null;
  view = null;
  render();
});

async function start() {
  description = await data('form.json');
  await languageNames();
  try {
    me = await call('/api/v1/me');
  } catch {
    me = null;
  }
  const stored = me ? me.language : (navigator.language || 'ru').slice(0, 2);
  await loadLanguage(stored === 'en' ? 'en' : 'ru');
  if (me) await signedIn(me);
  else render();
}

start();
