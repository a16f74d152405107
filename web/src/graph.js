// The search's cost graph as SVG from the answer's points: the cost per litre against the largest
// diameter, its best point marked; the point under the pointer (or chosen with the arrow keys)
// shows its diameter and cost.
import { el, svg } from './dom.js';
import { t } from './texts.js';

const margin = { left: 56, right: 16, top: 16, bottom: 40 };

function scale(from0, from1, to0, to1) {
  const span = from1 - from0 || 1;
  return (v) => to0 + ((v - from0) / span) * (to1 - to0);
}

function ticks(lo, hi, count) {
  const step = (hi - lo) / count;
  return Array.from({ length: count + 1 }, (_, i) => lo + i * step);
}

// The point the search ranks first: the lowest cost, the last of equal ones (as the search keeps
// a new point that equals the best).
export function bestPoint(points) {
  let best = null;
  for (const point of points) if (!best || point.criterion <= best.criterion) best = point;
  return best;
}

// `room`: the width the graph has on the screen, in CSS pixels; its texts keep their size on a
// phone, where a wide drawing scaled down would make them unreadable.
export function renderGraph(points, room = 640) {
  const width = Math.round(Math.min(640, Math.max(320, room)));
  const height = Math.round(width * 0.56);
  const figure = el('figure', { class: 'graph' });
  if (!points || !points.length) return figure;
  const xs = points.map((p) => p.diameter);
  const ys = points.map((p) => p.criterion);
  const x0 = Math.min(...xs);
  const x1 = Math.max(...xs);
  const y0 = Math.min(...ys);
  const y1 = Math.max(...ys);
  const x = scale(x0, x1, margin.left, width - margin.right);
  const y = scale(y0, y1, height - margin.bottom, margin.top);
  const best = bestPoint(points);
  const caption = t('График зависимости стоимости от диаметра');
  const path = points.map((p, i) => `${i ? 'L' : 'M'}${x(p.diameter).toFixed(1)},${y(p.criterion).toFixed(1)}`).join('');
  const axes = [];
  for (const v of ticks(x0, x1, width < 480 ? 3 : 5)) {
    axes.push(svg('line', { x1: x(v), x2: x(v), y1: margin.top, y2: height - margin.bottom, class: 'grid' }));
    axes.push(svg('text', { x: x(v), y: height - margin.bottom + 16, 'text-anchor': 'middle' }, v.toFixed(1)));
  }
  for (const v of ticks(y0, y1, 4)) {
    axes.push(svg('line', { x1: margin.left, x2: width - margin.right, y1: y(v), y2: y(v), class: 'grid' }));
    axes.push(svg('text', { x: margin.left - 6, y: y(v) + 4, 'text-anchor': 'end' }, v.toFixed(2)));
  }
  const marker = svg('circle', { r: 5, class: 'marker', visibility: 'hidden' });
  const readout = el('p', { class: 'readout', 'aria-live': 'polite' });
  const bestMark = svg('circle', { cx: x(best.diameter), cy: y(best.criterion), r: 6, class: 'best',
    'data-diameter': best.diameter, 'data-criterion': best.criterion });
  const picture = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-label': caption, tabindex: 0,
    class: 'graph-picture' },
  axes,
  svg('text', { x: (margin.left + width - margin.right) / 2, y: height - 6, 'text-anchor': 'middle', class: 'axis-title' },
    `${t('Наибольший диаметр, мм')}`),
  svg('path', { d: path, class: 'curve' }),
  bestMark,
  marker);
  const describe = (point) => `${t('Наибольший диаметр, мм')}: ${point.diameter.toFixed(2)}; ` +
    `${t('Итоговая стоимость (на 1 л. продукта)')}: ${point.criterion.toFixed(3)} ${t('у.е.')}`;
  let current = points.indexOf(best);
  const show = (index) => {
    current = Math.max(0, Math.min(points.length - 1, index));
    const point = points[current];
    marker.setAttribute('cx', x(point.diameter));
    marker.setAttribute('cy', y(point.criterion));
    marker.setAttribute('visibility', 'visible');
    readout.textContent = describe(point);
    readout.dataset.diameter = point.diameter;
    readout.dataset.criterion = point.criterion;
  };
  picture.addEventListener('pointermove', (event) => {
    const box = picture.getBoundingClientRect();
    const at = ((event.clientX - box.left) / box.width) * width;
    let nearest = 0;
    points.forEach((p, i) => { if (Math.abs(x(p.diameter) - at) < Math.abs(x(points[nearest].diameter) - at)) nearest = i; });
    show(nearest);
  });
  picture.addEventListener('keydown', (event) => {
    const step = { ArrowLeft: -1, ArrowRight: 1, Home: -points.length, End: points.length }[event.key];
    if (step === undefined) return;
    event.preventDefault();
    show(current + step);
  });
  picture.addEventListener('focus', () => show(current));
  figure.append(picture, readout, el('figcaption', {}, caption, '. ',
    el('span', { class: 'best-text', id: 'graph-best', 'data-diameter': best.diameter, 'data-criterion': best.criterion },
      describe(best))));
  return figure;
}
