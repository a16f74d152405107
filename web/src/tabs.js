// Tabs as a screen reader and the keyboard know them: a tab list whose arrows, Home and End move
// between tabs, each tab showing its panel.
import { el } from './dom.js';

export function renderTabs(pages, label) {
  const list = el('div', { role: 'tablist', class: 'tabs', 'aria-label': label });
  const panels = [];
  const tabs = [];
  const select = (index, focus) => {
    tabs.forEach((tab, i) => {
      const on = i === index;
      tab.setAttribute('aria-selected', String(on));
      tab.tabIndex = on ? 0 : -1;
      panels[i].hidden = !on;
    });
    if (focus) tabs[index].focus();
  };
  pages.forEach((page, index) => {
    const tab = el('button', { type: 'button', role: 'tab', id: `tab-${page.id}`, 'aria-controls': `panel-${page.id}`,
      onclick: () => select(index, false) }, page.caption);
    tab.addEventListener('keydown', (event) => {
      const to = { ArrowRight: index + 1, ArrowLeft: index - 1, Home: 0, End: pages.length - 1 }[event.key];
      if (to === undefined) return;
      event.preventDefault();
      select((to + pages.length) % pages.length, true);
    });
    tabs.push(tab);
    list.append(tab);
    panels.push(el('div', { role: 'tabpanel', id: `panel-${page.id}`, 'aria-labelledby': `tab-${page.id}`, tabindex: 0,
      class: 'panel' }, page.content));
  });
  select(0, false);
  return { element: el('div', { class: 'tabbed' }, list, panels), select, panels };
}
