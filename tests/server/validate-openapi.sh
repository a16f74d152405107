#!/usr/bin/env bash
# Validates an OpenAPI document with a real validator, @seriousme/openapi-schema-validator from
# npm, installed once into FOLDER (a folder of the build).
#   tests/server/validate-openapi.sh DOCUMENT.json FOLDER
# Exit 0 valid, 1 not valid (the validator's findings printed), 3 the validator cannot be had.
set -euo pipefail
document=$1
folder=$2
package=@seriousme/openapi-schema-validator
version=2.11.0
if [ ! -f "$folder/node_modules/$package/package.json" ]; then
  if ! command -v npm >/dev/null || ! command -v node >/dev/null; then
    echo "node and npm are needed to validate the OpenAPI document (scripts/install-deps.sh installs them)"
    exit 3
  fi
  mkdir -p "$folder"
  if ! npm install --prefix "$folder" --no-audit --no-fund --no-save "$package@$version" >"$folder/npm.log" 2>&1; then
    echo "npm could not install $package@$version: is the npm registry reachable? ($folder/npm.log):"
    tail -n 5 "$folder/npm.log"
    exit 3
  fi
fi
cd "$folder"
node --input-type=module - "$document" <<'SCRIPT'
import { Validator } from "@seriousme/openapi-schema-validator";
import { readFileSync } from "node:fs";
const document = JSON.parse(readFileSync(process.argv[2], "utf8"));
const validator = new Validator();
const result = await validator.validate(document);
if (result.valid) {
  console.log(`valid OpenAPI ${validator.version} document`);
} else {
  console.log(JSON.stringify(result.errors, null, 2));
  process.exit(1);
}
SCRIPT
