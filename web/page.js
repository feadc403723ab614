'use strict';
// The page's front end: Form1 built from the layout table that the module
// gives, and its seven buttons. A Calculate button asks the module for the
// steps that show its outcome and carries them out in their order (the
// "Entry Error" box a step that it waits on), then lets a listener hear the
// sentence the window's screen reader hears. Every word shown comes from the
// module or from what the user typed, and goes into the page as text, never
// as markup.

(async () => {
    // The faces load while the module is made (a web font is fetched where
    // the system has neither face).
    const faces = Promise.all(['bold 13px', 'bold 12px', 'bold 11px'].map(size =>
        document.fonts.load(`${size} "Comic Sans MS", "Comic Neue"`)));
    const vantrelle = await createVantrelle();

    // A call into the module with UTF-8 strings, returning the JSON it answers.
    function ask(name, ...args) {
        const allocated = [];
        try {
            const values = args.map(arg => {
                if (typeof arg !== 'string')
                    return arg;
                const size = vantrelle.lengthBytesUTF8(arg) + 1;
                const pointer = vantrelle._malloc(size);
                allocated.push(pointer);
                vantrelle.stringToUTF8(arg, pointer, size);
                return pointer;
            });
            return JSON.parse(vantrelle.UTF8ToString(vantrelle['_' + name](...values)));
        } finally {
            allocated.forEach(pointer => vantrelle._free(pointer));
        }
    }

    const form = ask('vantrelle_form');
    const root = document.getElementById('form1');
    const announcer = document.getElementById('announcer');
    const dialog = document.getElementById('entry-error');
    document.getElementById('entry-error-title').textContent = form.entryErrorTitle;
    document.getElementById('entry-error-message').textContent = form.entryErrorMessage;
    root.style.width = `${form.width}px`;
    root.style.height = `${form.height}px`;

    // The picture buttons' captions are measured in the faces the form is
    // drawn in; the form is built and arranged at once after them, so that
    // no frame shows it unarranged.
    await faces;

    const named = ['frequency', 'spacing', 'result'];
    const pairs = new Set(form.rows.flatMap((row, index) =>
        row.role === 'caption' && named.includes(form.rows[index + 1]?.role) ? [index] : []));
    const elements = form.rows.map((row, index) => build(row, index));

    function build(row, index) {
        let element;
        if (row.kind === 'button') {
            element = document.createElement('button');
            element.type = 'button';
            const caption = document.createElement('span');
            caption.className = 'caption';
            const words = document.createElement('span');
            words.textContent = row.text;
            caption.append(words);
            element.append(caption);
            element.addEventListener('click', () => press(row));
        } else if (row.kind === 'textbox') {
            element = document.createElement('input');
            element.type = 'text';
            element.autocomplete = 'off';
            element.spellcheck = false;
            element.setAttribute('autocapitalize', 'off');
            if (row.role === 'frequency')
                element.inputMode = 'decimal';
            if (row.maxLength > 0)
                element.maxLength = row.maxLength;
            element.disabled = !row.enabled;
        } else if (row.kind === 'line') {
            element = document.createElement('div');
            element.setAttribute('role', 'separator');
            if (row.width < row.height)
                element.setAttribute('aria-orientation', 'vertical');
            // The long lines divide the design bands: on a phone they stay,
            // as rules between them.
            if (row.height < row.width && row.width > form.width / 2)
                element.classList.add('rule');
        } else {
            element = document.createElement('div');
            element.textContent = row.text;
            if (row.bordered)
                element.classList.add('bordered');
        }
        // A field's prompt and a result's caption are the rows just before
        // them: on a phone each pair stands side by side, as on Form1.
        if (pairs.has(index) || pairs.has(index - 1))
            element.classList.add('pair');
        element.classList.add(row.kind, `font-${row.font}`);
        element.dataset.name = row.name;
        element.style.left = `${row.left}px`;
        element.style.top = `${row.top}px`;
        element.style.width = `${row.width}px`;
        element.style.height = `${row.height}px`;
        element.style.zIndex = index;
        if (row.accessibleName)
            element.setAttribute('aria-label', row.accessibleName);
        if (row.description) {
            const description = document.createElement('span');
            description.id = `${row.name}-description`;
            description.textContent = row.description;
            document.getElementById('descriptions').append(description);
            element.setAttribute('aria-describedby', description.id);
        }
        root.append(element);
        return element;
    }

    const rowsOf = role => form.rows.map((row, index) => [row, elements[index]])
                                    .filter(([row]) => row.role === role);
    const controlOf = (design, role) => rowsOf(role).find(([row]) => row.design === design)[1];

    // A selection: only the design's frequency field enabled, every field and
    // every status and result label emptied, the focus in the design's field.
    function select(design) {
        withdraw();
        for (const [row, field] of rowsOf('frequency'))
            field.disabled = row.design !== design;
        for (const role of ['frequency', 'spacing'])
            rowsOf(role).forEach(([, field]) => { field.value = ''; });
        for (const role of ['status', 'result'])
            rowsOf(role).forEach(([, label]) => { label.textContent = ''; });
        controlOf(design, 'frequency').focus();
    }

    // While a command runs (the Entry Error box open, say), the page says so
    // on its root element: data-busy.
    async function calculate(design, button) {
        document.documentElement.dataset.busy = 'true';
        withdraw();
        const spacing = rowsOf('spacing')[0][1];
        const press = ask('vantrelle_press', design, controlOf(design, 'frequency').value,
                          spacing.value);
        for (const step of press.steps) {
            if (step.step === 'caption')
                elements[step.row].textContent = step.caption;
            else if (step.step === 'empty')
                elements[step.row].value = '';
            else if (step.step === 'beep')
                beep();
            else if (step.step === 'message')
                await showMessage(step.message, step.title, button);
        }
        if (press.announcement)
            announcer.textContent = press.announcement;
        delete document.documentElement.dataset.busy;
    }

    function withdraw() {
        announcer.textContent = '';
    }

    // The modal box, closed by its OK, Enter, Space or Escape; the focus then
    // goes back to the button that opened it.
    function showMessage(message, title, button) {
        document.getElementById('entry-error-title').textContent = title;
        document.getElementById('entry-error-message').textContent = message;
        return new Promise(resolve => {
            dialog.addEventListener('close', () => {
                button.focus();
                resolve();
            }, {once: true});
            dialog.showModal();
        });
    }
    document.getElementById('entry-error-ok').addEventListener('click', () => dialog.close());

    // The beep: a short tone, its audio started by the click that asked for it.
    let audio = null;
    function beep() {
        audio = audio || new AudioContext();
        audio.resume();
        const tone = audio.createOscillator();
        const volume = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = 880;
        volume.gain.value = 0.1;
        tone.connect(volume).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.15);
    }

    // End Program: the window closes where the browser lets a page close it
    // (an installed app's window); everywhere else the page says that
    // Vantrelle has ended.
    function endProgram() {
        withdraw();
        window.close();
        root.remove();
        document.getElementById('ended').hidden = false;
    }

    function press(row) {
        if (row.role === 'select')
            select(row.design);
        else if (row.role === 'calculate')
            calculate(row.design, elements[form.rows.indexOf(row)]);
        else if (row.role === 'end')
            endProgram();
    }

    // The arrangement: Form1 as the table places it; on a screen too narrow
    // for it, one column (a phone); on a touch screen where it fits larger
    // than it is, scaled to fit (a tablet, a phone on its side).
    let scale = 1;
    function arrange() {
        const width = document.documentElement.clientWidth;
        const height = window.innerHeight;
        const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
        const fit = Math.min(width / form.width, height / form.height);
        const phone = width < form.width;
        scale = !phone && touch && fit > 1 ? fit : 1;
        document.documentElement.classList.toggle('phone', phone);
        document.documentElement.classList.toggle('scaled', scale !== 1);
        root.style.transform = scale === 1 ? '' : `scale(${scale})`;
        drawPictures();
    }

    // The selection pictures, painted by the module at the screen's own
    // resolution, on whole device pixels. On Form1 each stands where the
    // window puts it below its caption; on a phone the whole picture.
    function drawPictures() {
        const phone = document.documentElement.classList.contains('phone');
        form.rows.forEach((row, index) => {
            if (row.picture === 0)
                return;
            const button = elements[index];
            button.classList.add('pictured');
            let canvas = button.querySelector('canvas');
            if (!canvas) {
                canvas = document.createElement('canvas');
                canvas.setAttribute('aria-hidden', 'true');
                button.append(canvas);
            }
            const device = window.devicePixelRatio * scale;
            let place;
            if (phone) {
                place = {cornerX: 0, cornerY: 0, left: 0, top: 0, width: 153, height: 118, x: 0, y: 0};
            } else {
                const caption = button.querySelector('.caption');
                const metrics = fontMetrics(getComputedStyle(button).font);
                // The caption's box: a pixel below the face's top, as high as
                // a line of its font and a pixel more above and below.
                caption.style.height = `${metrics + 2}px`;
                const faceTop = 2;
                place = ask('vantrelle_place_picture', index, faceTop + 1 + metrics + 2, 0);
                place.x = row.left;
                place.y = row.top;
            }
            // On the device pixel edges nearest the shown part's edges.
            const left = Math.round((place.x + place.left) * device);
            const top = Math.round((place.y + place.top) * device);
            const right = Math.round((place.x + place.left + place.width) * device);
            const bottom = Math.round((place.y + place.top + place.height) * device);
            canvas.width = right - left;
            canvas.height = bottom - top;
            canvas.style.width = `${canvas.width / device}px`;
            canvas.style.height = `${canvas.height / device}px`;
            if (!phone) {
                canvas.style.left = `${left / device - place.x}px`;
                canvas.style.top = `${top / device - place.y}px`;
            }
            if (canvas.width === 0 || canvas.height === 0)
                return;
            const originX = (place.x + place.cornerX) * device - left;
            const originY = (place.y + place.cornerY) * device - top;
            const pointer = vantrelle._vantrelle_render_picture(index, device, originX, originY,
                                                                 canvas.width, canvas.height);
            const bytes = new Uint8ClampedArray(vantrelle.HEAPU8.buffer, pointer,
                                                canvas.width * canvas.height * 4);
            canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes),
                                                               canvas.width, canvas.height), 0, 0);
        });
    }

    // The height of a line of a font, as the window's toolkit takes it: its
    // ascent and descent, each rounded to whole pixels.
    function fontMetrics(font) {
        const context = document.createElement('canvas').getContext('2d');
        context.font = font;
        const metrics = context.measureText('Hg');
        return Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
    }

    arrange();
    window.addEventListener('resize', arrange);
    window.matchMedia('(pointer: coarse)').addEventListener('change', arrange);
    // A new resolution (the page moved to another screen, or zoomed) paints
    // the pictures anew.
    const watchResolution = () => {
        window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
            .addEventListener('change', () => { arrange(); watchResolution(); }, {once: true});
    };
    watchResolution();

    // The focus starts where the tab order does, on the first selection button.
    elements[form.rows.findIndex(row => row.tab === 0)].focus();
    document.documentElement.dataset.ready = 'true';

    // Offline use, served from a web server (a file:// folder has no worker).
    // When a new version's worker takes over, the page loads again from it,
    // so that no page runs on files of two versions.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        const wasControlled = Boolean(navigator.serviceWorker.controller);
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            if (wasControlled)
                location.reload();
        });
        navigator.serviceWorker.register('sw.js').catch(error =>
            console.error(`Vantrelle works online only: ${error.message}`));
    }
})();
