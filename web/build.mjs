// Builds the page into the folder given: index.html, one script and one style sheet bundled and
// minified by esbuild, the icon; then a gzip twin of every file there (the data files the program
// wrote into it included), which the server sends to a browser that takes gzip.
//   node build.mjs OUTPUT_FOLDER
import * as esbuild from 'esbuild';
import { gzipSync, constants } from 'node:zlib';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error('usage: node build.mjs OUTPUT_FOLDER');
  process.exit(2);
}
const output = resolve(out);
mkdirSync(output, { recursive: true });

await esbuild.build({
  entryPoints: { app: join(here, 'src/main.js'), style: join(here, 'src/style.css') },
  bundle: true,
  minify: true,
  format: 'esm',
  target: ['es2020', 'chrome87', 'firefox78', 'edge88'],
  outdir: output,
  logLevel: 'warning',
  legalComments: 'none',
});
copyFileSync(join(here, 'src/index.html'), join(output, 'index.html'));
copyFileSync(join(here, 'src/icon.svg'), join(output, 'icon.svg'));

function gzipAll(folder) {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) {
      gzipAll(path);
    } else if (!name.endsWith('.gz')) {
      writeFileSync(`${path}.gz`, gzipSync(readFileSync(path), { level: constants.Z_BEST_COMPRESSION }));
    }
  }
}
gzipAll(output);
