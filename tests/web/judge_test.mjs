// The page's judge of a frequency text, the WebAssembly module under node,
// against the native terminal program's, over the whole corpus and the odd
// texts, for every design: each outcome the same, each heading and length
// byte for byte.

import assert from 'node:assert/strict';
import test from 'node:test';
import {compareJudges, nodeModule, options, pageOutcome} from './site.mjs';

const option = options();

test('the module judges and calculates every text as the native program does', async () => {
    const vantrelle = await nodeModule(option.site);
    const call = (name, ...args) => {
        const pointers = [];
        const values = args.map(arg => {
            if (typeof arg !== 'string')
                return arg;
            const size = vantrelle.lengthBytesUTF8(arg) + 1;
            const pointer = vantrelle._malloc(size);
            vantrelle.stringToUTF8(arg, pointer, size);
            pointers.push(pointer);
            return pointer;
        });
        const answer = JSON.parse(vantrelle.UTF8ToString(vantrelle['_' + name](...values)));
        pointers.forEach(pointer => vantrelle._free(pointer));
        return answer;
    };
    const form = call('vantrelle_form');
    const {compared, differences} = await compareJudges(option['native-program'], form,
        (design, texts) => texts.map(text =>
            pageOutcome(form, call('vantrelle_press', design.design, text, design.spacing))));
    console.log(`${compared} texts and designs compared`);
    assert.deepEqual(differences, []);
});
