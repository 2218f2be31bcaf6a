// The page's side of Reckoner: it draws the frames that the program writes (one JSON text of the
// model's view, frontends/web/page/FrameWriter.cpp) as elements with their roles and names, and
// hands what the user does to the program as lines (frontends/web/input/PageEvents.h). It
// decides nothing: every behaviour is the program's.
"use strict";

(function () {
  const FONT = '13px "DejaVu Sans", "Segoe UI", system-ui, sans-serif';
  const BOLD = "bold " + FONT;
  const SETTINGS = "reckoner:";  // localStorage keys: SETTINGS + a path in the settings directory
  const UNSAVED = "reckoner-unsaved:";  // + a path: a file written as the page went away
  const MODIFIER_SHIFT = 1, MODIFIER_CONTROL = 2, MODIFIER_ALT = 4;

  const screen = document.getElementById("screen");
  const live = document.getElementById("announcement");
  const measureContext = document.createElement("canvas").getContext("2d");

  // The input, in order; the program takes it one line at a time.
  const lines = [];
  let waiting = null;
  function send(line) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(line);
    } else {
      lines.push(line);
    }
  }

  // ---- The program's calls (frontends/web/page/PageBridge.cpp) ----

  const page = {
    leaving: false,
    nextLine() {
      if (lines.length) return Promise.resolve(lines.shift());
      if (page.leaving) return Promise.resolve(null);
      return new Promise((resolve) => { waiting = resolve; });
    },
    readyLine() { return lines.length ? lines.shift() : null; },
    breathe() { return new Promise((resolve) => setTimeout(resolve, 0)); },
    draw(text) { drawFrame(JSON.parse(text)); },
    textWidth(weight, text) {
      measureContext.font = weight >= 700 ? BOLD : FONT;
      return Math.round(measureContext.measureText(text).width);
    },
    lineHeight(weight) {
      measureContext.font = weight >= 700 ? BOLD : FONT;
      const m = measureContext.measureText("Hg");
      return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
    },
    measures() {
      measureContext.font = FONT;
      const letters = Math.floor(measureContext.measureText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width);
      return {
        width: window.innerWidth, height: window.innerHeight,
        averageCharacterWidth: Math.floor((Math.floor(letters / 26) + 1) / 2), lineHeight: page.lineHeight(400),
      };
    },
    copy(text) {
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    },
    showHelp(title, text) { showHelp(title, text); },
    closeHelp() { closeHelp(); },
    store(path, bytes) { store(path, bytes); },
    ended(code) { showEnded(code); },
    decimalSeparator() {
      const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
      return part ? part.value : ".";
    },
    // Before the program starts: the files the browser kept, back in their places.
    async restore(settingsDirectory, stateDirectory) {
      const files = [];
      // Storage the browser refuses (a private mode, a setting) leaves the program its defaults.
      try {
        for (let i = 0; i < localStorage.length; ++i) {
          const key = localStorage.key(i);
          if (key.startsWith(SETTINGS + settingsDirectory + "/")) {
            files.push([key.slice(SETTINGS.length), binaryBytes(localStorage.getItem(key))]);
          }
        }
      } catch (error) {
        files.length = 0;
      }
      try {
        for (const [path, bytes] of await keptFiles()) {
          if (path.startsWith(stateDirectory + "/")) files.push([path, bytes]);
        }
      } catch (error) {
        // Without IndexedDB the program starts without its kept results; the first save says so.
      }
      // What the page wrote while it went away is newer; it moves to IndexedDB now.
      try {
        for (const key of Object.keys(localStorage)) {
          if (!key.startsWith(UNSAVED)) continue;
          const path = key.slice(UNSAVED.length);
          const bytes = binaryBytes(localStorage.getItem(key));
          const kept = files.findIndex((file) => file[0] === path);
          if (kept >= 0) files.splice(kept, 1);
          if (path.startsWith(stateDirectory + "/") && bytes.length) files.push([path, bytes]);
          keep(path, bytes, () => localStorage.removeItem(key));
        }
      } catch (error) {
        // As above: nothing was written there.
      }
      const help = await fetch("RECKONER.HLP").then((response) => response.ok ? response.arrayBuffer() : null).catch(() => null);
      return { files, help: help ? new Uint8Array(help) : null };
    },
  };
  window.Module = { page, locateFile: (name) => name, print: () => {}, printErr: (text) => console.warn(text) };

  // ---- The browser's storage ----

  function binaryText(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }
  function binaryBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xFF;
    return bytes;
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open("reckoner", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("files");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  let database = null;
  function theDatabase() {
    if (!database) database = openDatabase();
    return database;
  }
  async function keptFiles() {
    const db = await theDatabase();
    return new Promise((resolve, reject) => {
      const files = [];
      const request = db.transaction("files").objectStore("files").openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve(files);
        files.push([cursor.key, new Uint8Array(cursor.value)]);
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    });
  }

  // The program tells the user while it runs; after its end, the page does.
  function refused(path, error) {
    const text = "Reckoner could not keep " + path + " in this browser's storage (" +
                 (error && error.name ? error.name : "refused") + "); what was kept before is unchanged.";
    if (running) {
      send("notice " + text);
      return;
    }
    const said = document.createElement("p");
    said.setAttribute("role", "alert");
    said.textContent = text;
    document.getElementById("ended").append(said);
  }

  // Settings go to localStorage, which is written at once (the page may be closing); every other
  // file (the kept results) to IndexedDB, whole in one transaction or not at all.
  function store(path, bytes) {
    const settings = Module.settingsDirectory;
    if (path.startsWith(settings + "/")) {
      try {
        if (bytes) localStorage.setItem(SETTINGS + path, binaryText(bytes));
        else localStorage.removeItem(SETTINGS + path);
      } catch (error) {
        refused(path, error);
      }
      return;
    }
    // A page that is going away has no time for IndexedDB, which would lose the file: it goes to
    // localStorage, at once, until the next start moves it.
    if (page.leaving) {
      try {
        if (bytes) localStorage.setItem(UNSAVED + path, binaryText(bytes));
        else localStorage.setItem(UNSAVED + path, "");
      } catch (error) {
        // Nobody is left to tell; what IndexedDB kept before stays.
      }
      return;
    }
    keep(path, bytes, () => {});
  }

  function keep(path, bytes, done) {
    theDatabase().then((db) => {
      const transaction = db.transaction("files", "readwrite");
      const files = transaction.objectStore("files");
      if (bytes && bytes.length) files.put(bytes.buffer, path);
      else files.delete(path);
      transaction.oncomplete = done;
      transaction.onabort = () => refused(path, transaction.error);
    }).catch((error) => refused(path, error));
  }

  // ---- Drawing ----

  const elements = new Map();  // by the model's handle
  let seen = new Set();
  const pictures = new Map();  // by number: a data URL

  function css(color) { return "#" + (color & 0xFFFFFF).toString(16).padStart(6, "0"); }

  function element(key, tag, className) {
    let node = elements.get(key);
    if (!node || node.tagName !== tag.toUpperCase()) {
      node = document.createElement(tag);
      node.id = "w" + key;
      elements.set(key, node);
    }
    node.className = className;
    seen.add(key);
    return node;
  }

  function place(node, rect, origin) {
    node.style.left = (rect[0] - origin[0]) + "px";
    node.style.top = (rect[1] - origin[1]) + "px";
    node.style.width = Math.max(0, rect[2] - rect[0]) + "px";
    node.style.height = Math.max(0, rect[3] - rect[1]) + "px";
  }

  function box(className, rect, origin) {
    const node = document.createElement("div");
    node.className = className;
    place(node, rect, origin);
    return node;
  }

  // Children in order, moving only those out of place, so that the focus stays where it is.
  function arrange(parent, children, from) {
    let at = parent.children[from] || null;
    for (const child of children) {
      if (child !== at) parent.insertBefore(child, at);
      else at = at.nextSibling;
    }
  }

  // A keyed element holds its own drawing in a first child that is drawn anew each frame, and
  // then its child windows, which stay.
  function freshParts(node) {
    const parts = document.createElement("div");
    parts.className = "parts";
    if (node.firstChild && node.firstChild.className === "parts") node.replaceChild(parts, node.firstChild);
    else node.insertBefore(parts, node.firstChild);
    return parts;
  }

  // Child windows that are gone (or hidden) leave their parent.
  function trim(node, count) {
    while (node.children.length > count) node.lastChild.remove();
  }

  // A text with its mnemonic underlined, which a screen reader reads as one text.
  function labelled(node, label) {
    node.textContent = "";
    const text = label.text;
    if (label.mnemonic >= 0 && label.mnemonic < text.length) {
      const shown = document.createElement("span");
      shown.setAttribute("aria-hidden", "true");
      shown.append(text.slice(0, label.mnemonic));
      const u = document.createElement("u");
      u.textContent = text[label.mnemonic];
      shown.append(u, text.slice(label.mnemonic + 1));
      const spoken = document.createElement("span");
      spoken.className = "spoken";
      spoken.textContent = text;
      node.append(shown, spoken);
    } else {
      node.append(text);
    }
  }

  function picture(id) {
    const img = document.createElement("img");
    img.alt = "";
    img.src = pictures.get(id) || "";
    return img;
  }

  function addPictures(list) {
    for (const p of list) {
      const canvas = document.createElement("canvas");
      canvas.width = p.w;
      canvas.height = p.h;
      const context = canvas.getContext("2d");
      const image = context.createImageData(p.w, p.h);
      for (let y = 0; y < p.h; ++y) {
        for (let x = 0; x < p.w; ++x) {
          const color = p.palette[p.rows[y][x]];
          const at = (y * p.w + x) * 4;
          if (color === undefined || color < 0) continue;
          image.data[at] = color >> 16 & 255;
          image.data[at + 1] = color >> 8 & 255;
          image.data[at + 2] = color & 255;
          image.data[at + 3] = 255;
        }
      }
      context.putImageData(image, 0, 0);
      pictures.set(p.id, canvas.toDataURL());
    }
  }

  function drawings(node, list, clientOrigin) {
    for (const d of list || []) {
      if (d.fill) {
        const fill = box("fill", d.fill, [0, 0]);
        fill.style.left = (d.fill[0] + clientOrigin[0]) + "px";
        fill.style.top = (d.fill[1] + clientOrigin[1]) + "px";
        fill.style.background = css(d.color);
        node.append(fill);
      } else if (d.picture) {
        const img = picture(d.picture);
        img.className = "drawn";
        img.style.left = (d.x + clientOrigin[0]) + "px";
        img.style.top = (d.y + clientOrigin[1]) + "px";
        node.append(img);
      }
    }
  }

  function rows(node, list, origin, idPrefix) {
    for (const row of list.rows) {
      const option = box("row" + (row.selected ? " selected" : "") + (row.caret ? " caret" : ""), row.rect, origin);
      option.id = idPrefix + row.index;
      option.setAttribute("role", "option");
      option.setAttribute("aria-selected", row.selected ? "true" : "false");
      option.setAttribute("aria-posinset", row.index + 1);
      option.setAttribute("aria-setsize", list.count === undefined ? list.rows.length : list.count);
      const text = document.createElement("span");
      text.className = "text";
      text.style.left = (row.x - row.rect[0]) + "px";
      text.textContent = row.text;
      option.append(text);
      node.append(option);
    }
  }

  function scrollBar(node, bar, origin, vertical) {
    if (!bar) return;
    const part = box("scrollbar" + (vertical ? " vertical" : " horizontal"), bar.bar, origin);
    part.setAttribute("aria-hidden", "true");
    const back = box("arrow back", bar.back, bar.bar);
    const forward = box("arrow forward", bar.forward, bar.bar);
    part.append(back, forward);
    if (bar.thumb[2] > bar.thumb[0]) part.append(box("thumb", bar.thumb, bar.bar));
    node.append(part);
  }

  function drawEdit(node, edit, origin) {
    const field = box("edit", edit.rect, origin);
    const text = edit.text.slice(edit.firstVisible);
    const start = Math.max(0, Math.min(edit.selectionStart, edit.selectionEnd) - edit.firstVisible);
    const end = Math.max(0, Math.max(edit.selectionStart, edit.selectionEnd) - edit.firstVisible);
    const shown = document.createElement("span");
    shown.className = "text";
    if (end > start && edit.focused) {
      const selected = document.createElement("span");
      selected.className = "selection";
      selected.textContent = text.slice(start, end);
      shown.append(text.slice(0, start), selected, text.slice(end));
    } else {
      shown.textContent = text;
    }
    field.append(shown);
    if (edit.focused) {
      const caret = document.createElement("div");
      caret.className = "caret";
      caret.style.left = (edit.caretX - edit.rect[0]) + "px";
      field.append(caret);
    }
    node.append(field);
  }

  function drawControl(w, parentRect) {
    const kind = w.kind;
    const node = element(w.handle, "div", "control " + kind + (w.enabled === false ? " disabled" : "") + (w.focused ? " focused" : ""));
    place(node, w.rect, parentRect);
    node.tabIndex = -1;
    const own = freshParts(node);
    node.removeAttribute("aria-activedescendant");
    if (w.enabled === false) node.setAttribute("aria-disabled", "true");
    else node.removeAttribute("aria-disabled");
    if (kind === "button") {
      node.setAttribute("role", "button");
      node.setAttribute("aria-label", w.text);
      node.classList.toggle("default", w.default);
      node.classList.toggle("pressed", w.pressed);
      if (w.picture) own.append(picture(w.picture));
      else {
        const label = document.createElement("span");
        labelled(label, w);
        own.append(label);
      }
    } else if (kind === "static" || kind === "frame") {
      node.removeAttribute("role");
      for (const line of w.lines || []) {
        const text = box("line", line.rect, w.rect);
        labelled(text, line);
        own.append(text);
      }
      if (w.icon) own.append(picture(w.icon));
    } else if (kind === "combo") {
      node.setAttribute("role", "combobox");
      node.setAttribute("aria-expanded", w.dropped ? "true" : "false");
      node.setAttribute("aria-haspopup", "listbox");
      if (w.name) node.setAttribute("aria-label", w.name);
      if (w.edit) drawEdit(own, w.edit, w.rect);
      else {
        const shown = box("edit", w.textRect, w.rect);
        shown.textContent = w.shown;
        own.append(shown);
      }
      const arrow = box("dropbutton", w.buttonRect, w.rect);
      arrow.setAttribute("aria-hidden", "true");
      own.append(arrow);
    } else if (kind === "list") {
      node.setAttribute("role", "listbox");
      if (w.name) node.setAttribute("aria-label", w.name);
      if (w.multiple) node.setAttribute("aria-multiselectable", "true");
      const items = box("items", w.itemsRect, w.rect);
      rows(items, w, w.itemsRect, "w" + w.handle + "-");
      own.append(items);
      scrollBar(own, w.vertical, w.rect, true);
      scrollBar(own, w.horizontal, w.rect, false);
      if (w.rows.some((row) => row.index === w.caretIndex)) node.setAttribute("aria-activedescendant", "w" + w.handle + "-" + w.caretIndex);
    } else {
      node.removeAttribute("role");
    }
    drawings(own, w.drawings, [w.client[0] - w.rect[0], w.client[1] - w.rect[1]]);
    arrange(node, (w.children || []).map((child) => drawControl(child, w.rect)), 1);
    trim(node, 1 + (w.children || []).length);
    return node;
  }

  function drawTopLevel(w) {
    const messageBox = w.messageBox;
    const node = element(w.handle, "div", "window" + (w.active ? " active" : "") + (w.minimized ? " minimized" : "") +
                         (w.moving ? " moving" : ""));
    place(node, w.rect, [0, 0]);
    node.setAttribute("role", messageBox ? "alertdialog" : "dialog");
    node.setAttribute("aria-label", w.caption);
    if (!w.enabled) node.setAttribute("aria-disabled", "true");
    else node.removeAttribute("aria-disabled");
    node.style.background = css(w.background);
    node.style.color = css(w.textColor);
    const parts = [];
    if (w.captionRect[2] > w.captionRect[0]) {
      const caption = box("caption", w.captionRect, w.rect);
      caption.setAttribute("aria-hidden", "true");
      if (w.systemMenuBox[2] > w.systemMenuBox[0]) caption.append(box("systembox", w.systemMenuBox, w.captionRect));
      const title = box("title", w.captionText, w.captionRect);
      title.textContent = w.caption;
      caption.append(title);
      if (w.minimizeButton[2] > w.minimizeButton[0]) caption.append(box("minimizebox", w.minimizeButton, w.captionRect));
      parts.push(caption);
    }
    if (messageBox) {
      const icon = box("boxicon " + messageBox.icon, messageBox.iconRect, w.rect);
      icon.setAttribute("aria-hidden", "true");
      const text = box("boxtext", messageBox.textRect, w.rect);
      text.id = "w" + w.handle + "-text";
      for (const line of messageBox.lines) {
        const l = document.createElement("div");
        l.textContent = line;
        text.append(l);
      }
      node.setAttribute("aria-describedby", text.id);
      parts.push(icon, text);
    }
    const own = freshParts(node);
    for (const part of parts) own.append(part);
    drawings(own, w.drawings, [w.client[0] - w.rect[0], w.client[1] - w.rect[1]]);
    arrange(node, w.children.map((child) => drawControl(child, w.rect)), 1);
    trim(node, 1 + w.children.length);
    return node;
  }

  function drawOverlay(o) {
    const node = element("overlay-" + o.kind, "div", "overlay " + o.kind);
    place(node, o.rect, [0, 0]);
    node.textContent = "";
    if (o.kind === "menu") {
      node.setAttribute("role", "menu");
      for (const item of o.items) {
        const entry = box("menuitem" + (item.highlighted ? " highlighted" : "") + (item.grayed ? " grayed" : "") +
                          (item.separator ? " separator" : ""), item.rect, o.rect);
        entry.id = "menu-item-" + o.items.indexOf(item);
        if (item.separator) entry.setAttribute("role", "separator");
        else {
          entry.setAttribute("role", item.checked ? "menuitemcheckbox" : "menuitem");
          if (item.checked) entry.setAttribute("aria-checked", "true");
          if (item.grayed) entry.setAttribute("aria-disabled", "true");
          const label = document.createElement("span");
          labelled(label, item);
          entry.append(label);
        }
        node.append(entry);
      }
      if (o.highlight >= 0) node.setAttribute("aria-activedescendant", "menu-item-" + o.highlight);
      else node.removeAttribute("aria-activedescendant");
    } else {
      node.setAttribute("role", "listbox");
      rows(node, o, o.rect, "dropped-");
    }
    node.tabIndex = -1;
    return node;
  }

  let frames = 0;
  function drawFrame(frame) {
    seen = new Set();
    if (frame.pictures.length) addPictures(frame.pictures);
    const tops = frame.windows.map(drawTopLevel);
    const overlays = frame.overlays.map(drawOverlay);
    arrange(screen, tops.concat(overlays), 0);
    // A window larger than the page stands where the program put it, and the page scrolls to it.
    const extents = frame.windows.concat(frame.overlays).reduce((most, w) =>
      [Math.max(most[0], w.rect[2]), Math.max(most[1], w.rect[3])], [0, 0]);
    screen.style.width = extents[0] > window.innerWidth ? extents[0] + "px" : "";
    screen.style.height = extents[1] > window.innerHeight ? extents[1] + "px" : "";
    for (const [key, node] of elements) {
      if (!seen.has(key)) {
        node.remove();
        elements.delete(key);
      }
    }
    // The page's focus follows the model's: an open menu, else the focused control.
    const menu = elements.get("overlay-menu");
    const focus = menu || elements.get(frame.focus);
    if (focus && document.activeElement !== focus && !helpOpen()) focus.focus({ preventScroll: true });
    if (frame.announce.length) {
      live.textContent = "";
      for (const line of frame.announce) {
        const said = document.createElement("div");
        said.textContent = line;
        live.append(said);
      }
    }
    screen.dataset.frames = ++frames;
  }

  // ---- Help and the end ----

  const help = document.getElementById("help");
  function helpOpen() { return !help.hidden; }
  function showHelp(title, text) {
    document.getElementById("help-title").textContent = title;
    document.getElementById("help-text").textContent = text;
    help.hidden = false;
    document.getElementById("help-close").focus();
  }
  function closeHelp() {
    if (help.hidden) return;
    help.hidden = true;
    const focus = document.querySelector("#screen .focused");
    if (focus) focus.focus({ preventScroll: true });
  }
  document.getElementById("help-close").addEventListener("click", closeHelp);
  help.addEventListener("keydown", (event) => {
    if (event.key === "Escape") closeHelp();
    event.stopPropagation();
  });

  function showEnded() {
    running = false;
    screen.textContent = "";
    elements.clear();
    const ended = document.getElementById("ended");
    ended.hidden = false;
    document.getElementById("start-again").focus();
  }
  document.getElementById("start-again").addEventListener("click", () => location.reload());

  // ---- Input ----

  const NAMED_KEYS = {
    Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Alt: 18, Escape: 27, " ": 32, PageUp: 33, PageDown: 34,
    End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46,
    ContextMenu: 93,
  };
  const PUNCTUATION = 0xE0;

  function virtualKey(event) {
    const code = event.code || "";
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    if (/^Numpad[0-9]$/.test(code) && event.key.length === 1) return PUNCTUATION;
    if (event.key in NAMED_KEYS) return NAMED_KEYS[event.key];
    const f = /^F([0-9]+)$/.exec(event.key);
    if (f && +f[1] >= 1 && +f[1] <= 12) return 0x6F + +f[1];
    if ([...event.key].length === 1) return PUNCTUATION;
    return 0;
  }

  function modifiers(event) {
    return (event.shiftKey ? MODIFIER_SHIFT : 0) | (event.ctrlKey ? MODIFIER_CONTROL : 0) | (event.altKey ? MODIFIER_ALT : 0);
  }

  // Keys whose work is the browser's: its paste (which brings the text as a paste event), and
  // the page's own reload and developer tools.
  function browsersKey(event) {
    const key = event.key.toLowerCase();
    if (event.ctrlKey && !event.altKey && key === "v") return true;
    if (event.shiftKey && event.key === "Insert") return true;
    if (event.key === "F5" || event.key === "F12" || (event.ctrlKey && key === "r")) return true;
    if (event.ctrlKey && event.shiftKey && (key === "i" || key === "j")) return true;
    return false;
  }

  document.addEventListener("keydown", (event) => {
    if (helpOpen() || !running) return;
    if (browsersKey(event)) return;
    const key = virtualKey(event);
    if (!key) return;
    event.preventDefault();
    const text = [...event.key].length === 1 ? event.key : "";
    send("key " + key + " " + modifiers(event) + " " + text);
  });
  document.addEventListener("keyup", (event) => {
    if (helpOpen() || !running) return;
    const key = virtualKey(event);
    if (!key) return;
    event.preventDefault();
    send("keyup " + key);
  });
  document.addEventListener("paste", (event) => {
    if (helpOpen() || !running) return;
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    send("paste " + text);
  });
  window.addEventListener("blur", () => send("blur"));

  function point(event) {
    const r = screen.getBoundingClientRect();
    return Math.floor(event.clientX - r.left) + " " + Math.floor(event.clientY - r.top);
  }
  function button(event) { return event.button === 2 ? "R" : event.button === 0 ? "L" : null; }
  const SC_MOUSEMENU = 0xF090;
  screen.addEventListener("mousedown", (event) => {
    const b = button(event);
    if (!b) return;
    event.preventDefault();
    // As on the desktop: a right click on a window's own background opens its system menu.
    const top = event.target.closest(".window");
    if (b === "R" && top && top.classList.contains("active") && !event.target.closest(".control, .caption")) {
      send("frame " + SC_MOUSEMENU);
      return;
    }
    send("press " + b + " " + point(event) + " " + (event.detail === 2 ? 2 : 1));
  });
  document.addEventListener("mouseup", (event) => {
    const b = button(event);
    if (b && running) send("release " + b + " " + point(event));
  });
  document.addEventListener("mousemove", (event) => {
    if (running) send("move " + point(event));
  });
  screen.addEventListener("contextmenu", (event) => event.preventDefault());
  screen.addEventListener("wheel", (event) => {
    event.preventDefault();
    const steps = Math.max(1, Math.round(Math.abs(event.deltaY) / 100));
    if (event.deltaY) send("wheel " + point(event) + " " + (event.deltaY < 0 ? steps : -steps));
  }, { passive: false });

  // Dropped files stay the browser's: the program reads them in pieces (page/DroppedFiles.js).
  let drops = 0;
  screen.addEventListener("dragover", (event) => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes("Files")) {
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    }
  });
  screen.addEventListener("drop", (event) => {
    event.preventDefault();
    const files = event.dataTransfer ? [...event.dataTransfer.files] : [];
    if (!files.length) return;
    // A folder for each file: two files of one name are two files.
    const paths = files.map((file, index) => {
      const folder = "/dropped/" + ++drops + "/" + index;
      Module.FS.mkdirTree(folder);
      const path = folder + "/" + file.name.replace(/\//g, "_");
      Module.placeDroppedFile(path, file);
      return path;
    });
    send("drop " + point(event) + "\n" + paths.join("\n"));
  });

  window.addEventListener("resize", () => send("screen " + window.innerWidth + " " + window.innerHeight));

  // Closing the tab or reloading the page is the Close command: the program closes now, inside
  // this event, and its settings are written before the page goes.
  window.addEventListener("pagehide", () => {
    page.leaving = true;
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(null);
    }
  });

  // A page restored from the browser's back-forward cache held a program that had closed as the
  // page went: it starts anew.
  window.addEventListener("pageshow", (event) => {
    if (event.persisted) location.reload();
  });

  let running = true;
})();
