// The sign-in form: the server's accounts; the session cookie is the server's.
import { call } from './api.js';
import { el } from './dom.js';
import { t } from './texts.js';

export function renderSignIn(onSignedIn) {
  const message = el('p', { class: 'error', role: 'alert', id: 'sign-in-error' });
  const user = el('input', { id: 'user', name: 'user', autocomplete: 'username', required: true });
  const password = el('input', { id: 'password', name: 'password', type: 'password', autocomplete: 'current-password',
    required: true });
  const button = el('button', { type: 'submit' }, t('Войти'));
  const form = el('form', { class: 'sign-in', 'aria-labelledby': 'sign-in-title' },
    el('h1', { id: 'sign-in-title' }, t('Вход')),
    el('label', { for: 'user' }, t('Имя пользователя')), user,
    el('label', { for: 'password' }, t('Пароль')), password,
    button, message);
  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    message.textContent = '';
    button.disabled = true;
    try {
      const me = await call('/api/v1/login', { json: { user: user.value, password: password.value } });
      onSignedIn(me);
    } catch (error) {
      message.textContent = error.status === 401 ? t('Неверное имя пользователя или пароль') : error.message;
      password.select();
    } finally {
      button.disabled = false;
    }
  });
  setTimeout(() => user.focus());
  return form;
}
