// Runs the passport page's script the way a help viewer does: the page's own
// script, then the data script, then the page's onload, against a document
// with the one element the page writes into. Prints the HTML it wrote.
// Usage: node PassportPage.js TEMPLATE_FOLDER GENERAL_JS
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [templateFolder, generalJs] = process.argv.slice(2);
// The template and the data script are in the help file's code page.
const cp1251 = new TextDecoder('windows-1251');
const read = (file) => cp1251.decode(fs.readFileSync(file));

const page = { innerHTML: '' };
const context = { document: { getElementById: (id) => (id === 'passport' ? page : null) } };
vm.createContext(context);
vm.runInContext(read(path.join(templateFolder, 'Files', 'passport.js')), context, { filename: 'passport.js' });
vm.runInContext(read(generalJs), context, { filename: 'General.js' });
vm.runInContext('showPassport()', context);
process.stdout.write(page.innerHTML);
