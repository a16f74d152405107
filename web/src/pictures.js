// The pictures of the design: the bottle's outline from the entered measures, the pallet layer
// and the vehicle floor drawn as SVG from the windows' numbers (sharp at any pixel density), and
// the windows' own drawings (the stack, the box blank, the lattice, the bottles in the box) as
// the server draws them.
import { el, svg } from './dom.js';
import { t } from './texts.js';

function number(text) {
  const value = Number(String(text).trim());
  return Number.isFinite(value) ? value : NaN;
}

// The bottle's outline: each diameter at its height, the shoulder curving from D5 to D6, the neck
// up to the full height; the front view shows the lengths (k × the widths), the profile the widths.
export function bottleSketch(values) {
  const stations = [['Edit3', 'Edit4'], ['Edit5', 'Edit6'], ['Edit7', 'Edit8'], ['Edit9', 'Edit10'], ['Edit31', 'Edit32'],
    ['Edit33', 'Edit34']].map(([d, h]) => [number(values[d]), number(values[h])]);
  const height = number(values.Edit1);
  const k = values.RadioGroup6 === '0' && values.RadioGroup4 !== '0' ? number(values.Edit48) : 1;
  if (stations.some(([d, h]) => !(d >= 0) || !(h >= 0)) || !(height > 0) || !(k > 0)) return null;
  const widest = Math.max(...stations.map(([d]) => d * k), 1);
  const w = widest / 2 + 4;
  const right = stations.map(([d, h]) => [d * k / 2, height - h]);
  const [x5, y5] = right[4];
  const [x6, y6] = right[5];
  let outline = `M0,${height - stations[0][1]}`;
  for (let i = 0; i < 5; i += 1) outline += `L${right[i][0]},${right[i][1]}`;
  outline += `Q${x5},${y6} ${x6},${y6}L${x6},0L${-x6},0L${-x6},${y6}Q${-x5},${y6} ${-x5},${y5}`;
  for (let i = 3; i >= 0; i -= 1) outline += `L${-right[i][0]},${right[i][1]}`;
  outline += 'Z';
  return svg('svg', { viewBox: `${-w} -4 ${2 * w} ${height + 8}`, class: 'sketch', role: 'img',
    'aria-label': `${t('Чертёж бутылки')}: ${height} × ${widest.toFixed(1)} мм` },
  svg('path', { d: outline, class: 'bottle' }),
  svg('line', { x1: 0, x2: 0, y1: -2, y2: height + 2, class: 'axis' }));
}

// Rectangles [x, y, w, h, …] in a frame of the given size (mm), as a plan seen from above.
function plan(frameWidth, frameHeight, rectangles, label, className) {
  return svg('svg', { viewBox: `-10 -10 ${frameWidth + 20} ${frameHeight + 20}`, class: `plan ${className}`, role: 'img',
    'aria-label': label },
  svg('rect', { x: 0, y: 0, width: frameWidth, height: frameHeight, class: 'frame' }),
  rectangles.map(([x, y, w, h, tier]) => svg('rect', { x, y, width: w, height: h, class: tier === 2 ? 'item upper' : 'item' })));
}

export function palletLayer(window) {
  const values = window.values || {};
  const length = values.FRenderPalletLength;
  const width = values.FRenderPalletWidth;
  const placements = window.placements || [];
  if (!length || !width) return null;
  return plan(length, width, placements, `${t('Укладка на поддон')}: ${values.FPerLayer ?? placements.length}`, 'layer');
}

export function vehicleFloor(window) {
  const placements = window.placements || [];
  if (!placements.length) return null;
  const length = Math.max(...placements.map(([x, , w]) => x + w));
  const width = Math.max(...placements.map(([, y, , h]) => y + h));
  return plan(length, width, placements, `${window.vehicle || ''}: ${window.pallets ?? placements.length}`, 'vehicle');
}

// The texts a window shows beside its drawing, one paragraph each (not its menu items, nor the
// numbers of its edits).
export function windowTexts(window) {
  return Object.entries(window.texts || {})
    .filter(([key, text]) => !key.endsWith('Item') && typeof text === 'string' && /\p{L}/u.test(text))
    .map(([, text]) => el('p', { class: 'window-text' }, text.replace(/\r\n/g, '\n')));
}

export function pngPicture(blob, label) {
  const url = URL.createObjectURL(blob);
  const image = el('img', { src: url, alt: label, class: 'window-picture' });
  image.addEventListener('load', () => URL.revokeObjectURL(url), { once: true });
  return image;
}
