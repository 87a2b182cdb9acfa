// validate-bom FILE...: each FILE is a CycloneDX 1.6 JSON document that the
// format's own schema accepts, as CycloneDX's maintained library checks it
// (strict: no property that the schema does not define). Prints the first
// errors of a file that fails, and exits 1.
'use strict';
const fs = require('fs');
const { Spec, Validation } = require('@cyclonedx/cyclonedx-library');

async function main(files) {
  const validator = new Validation.JsonStrictValidator(Spec.Version.v1dot6);
  let failed = false;
  for (const file of files) {
    const errors = await validator.validate(fs.readFileSync(file, 'utf8'));
    if (errors !== null) {
      console.error(`validate-bom: ${file} is no valid CycloneDX 1.6 document: ${JSON.stringify(errors).slice(0, 400)}`);
      failed = true;
    }
  }
  process.exit(failed ? 1 : 0);
}
main(process.argv.slice(2)).catch((error) => {
  console.error(`validate-bom: ${error.message}`);
  process.exit(2);
});
