#!/usr/bin/env node
// The page end to end, in Debian's headless Chromium: end-to-end.js SITE
//
// Each case runs in a browser context of its own (its own storage), on the site served from
// 127.0.0.1, and reads the page through its accessibility tree, as a screen reader would.
"use strict";

const fs = require("fs");
const path = require("path");
const h = require("./harness.js");

const site = path.resolve(process.argv[2] || "build/web");

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- What the tree shows ----

function named(role, name) {
  return (node) => node.role === role && (name === undefined || node.name === name);
}
function options(tree, listName) {
  const list = h.find(tree, named("listbox", listName));
  return list ? h.findAll(list, named("option")).map((option) => option.name) : null;
}
function valueOf(tree, comboName) {
  const combo = h.find(tree, named("combobox", comboName));
  return combo ? combo.value || "" : null;
}
function spoken(tree) {
  const log = h.find(tree, named("log"));
  return log ? h.findAll(log, named("StaticText")).map((text) => text.name) : [];
}
async function tree(page) {
  return page.accessibility.snapshot({ interestingOnly: false });
}
async function until(page, seen, what) {
  const deadline = Date.now() + 10000;
  let last;
  while (Date.now() < deadline) {
    last = await tree(page);
    if (seen(last)) return last;
    await wait(30);
  }
  throw new Error("never saw " + what + "; the page showed\n" + JSON.stringify(shown(last), null, 1));
}
// The tree without its text runs, for a failure's message.
function shown(node) {
  if (!node) return node;
  const children = (node.children || []).filter((child) => child.role !== "StaticText" && child.role !== "InlineTextBox")
    .map(shown).filter(Boolean);
  if ((node.role === "generic" || node.role === "none") && !node.name) return children.length === 1 ? children[0] : children.length ? children : null;
  const out = { role: node.role, name: node.name };
  if (node.value) out.value = node.value;
  if (children.length) out.children = children;
  return out;
}
function hasResult(line) {
  return (t) => (options(t, "Results:") || []).includes(line);
}

async function calculate(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}
async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// ---- The cases ----

const cases = [
  ["typing and Enter show the line, and a screen reader hears it", async (page) => {
    await calculate(page, "2*SIN(30)");
    const t = await until(page, hasResult("2*SIN(30) = 1"), "the results line");
    if (!spoken(t).includes("2*SIN(30) = 1")) throw new Error("the live region said " + JSON.stringify(spoken(t)));
  }],

  ["an error is a results line of its own", async (page) => {
    await calculate(page, "1/0");
    await until(page, hasResult("1/0 = Division by 0"), "the error line");
  }],

  ["Alt+1 inserts the first line's result, as Ctrl+1 does where the browser leaves it", async (page) => {
    await calculate(page, "6*7");
    await until(page, hasResult("6*7 = 42"), "the line");
    await chord(page, "Alt", "Digit1");
    await until(page, (t) => valueOf(t, "Calculation:") === "42", "42 in the expression box");
    // Where the page gets Ctrl+1 (installed as an app), it works as on the desktop.
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Backspace");
    await chord(page, "Control", "Digit1");
    await until(page, (t) => valueOf(t, "Calculation:") === "42", "42 again, from Ctrl+1");
  }],

  ["the caption's box opens the system menu", async (page) => {
    const box = await (await page.$(".systembox")).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && /Keep Results/.test(n.name)), "the system menu");
    await page.keyboard.press("Escape");
    await until(page, (t) => !h.find(t, named("menu")), "the menu closed");
  }],

  ["the digits beside the list show while Alt is held, as while Ctrl is", async (page) => {
    const digits = (t) => ["1", "2", "3", "4", "5", "6", "7", "8"].every((digit) =>
      h.find(t, (n) => n.role === "StaticText" && n.name === digit));
    await page.keyboard.down("Alt");
    await until(page, digits, "the digits while Alt is held");
    await page.keyboard.up("Alt");
    await until(page, (t) => !digits(t), "no digits once Alt is up");
    await page.keyboard.down("Control");
    await until(page, digits, "the digits while Ctrl is held");
    await page.keyboard.up("Control");
  }],

  ["the decimal separator is the browser's locale's", async (page, context, url) => {
    const german = await context.newPage();
    const session = await german.createCDPSession();
    await session.send("Emulation.setLocaleOverride", { locale: "de-DE" });
    german.errors = [];
    await german.goto(url);
    await h.waitForWindow(german);
    await calculate(german, "1,5*3");
    await until(german, hasResult("1,5*3 = 4,5"), "the line with decimal commas");
    await german.close();
  }],

  ["the history drops down with the expressions calculated", async (page) => {
    await calculate(page, "1+1");
    await calculate(page, "2+2");
    await until(page, hasResult("2+2 = 4"), "the second line");
    await page.keyboard.press("F4");
    await until(page, (t) => {
      const dropped = h.findAll(t, named("listbox")).find((list) => list.name !== "Results:");
      const items = dropped ? h.findAll(dropped, named("option")).map((o) => o.name) : [];
      return items.includes("1+1") && items.includes("2+2");
    }, "the history's list");
  }],

  ["Escape asks the quit question; Cancel keeps the window, OK ends it", async (page) => {
    await page.keyboard.press("Escape");
    await until(page, (t) => h.find(t, named("alertdialog")), "the quit question");
    await page.keyboard.press("Escape");
    await until(page, (t) => !h.find(t, named("alertdialog")) && h.find(t, named("combobox", "Calculation:")), "the window again");
    await page.keyboard.press("Escape");
    await until(page, (t) => h.find(t, named("alertdialog")), "the quit question again");
    await page.keyboard.press("Enter");
    await until(page, (t) => h.find(t, named("button", "Start Reckoner again")), "the end of the program");
  }],

  ["Ctrl+O and Ctrl+G step the output and the angle unit", async (page) => {
    let t = await tree(page);
    const output = valueOf(t, "Output:");
    const angle = valueOf(t, "Goniometric:");
    await chord(page, "Control", "KeyO");
    t = await until(page, (t) => valueOf(t, "Output:") !== output, "another output");
    await chord(page, "Control", "KeyG");
    await until(page, (t) => valueOf(t, "Goniometric:") !== angle, "another angle unit");
  }],

  ["F1 opens the help at the calculator window's topic, and Escape closes it", async (page) => {
    await page.keyboard.press("F1");
    await until(page, (t) => h.find(t, named("dialog", "The calculator window")), "the help");
    await page.keyboard.press("Escape");
    await until(page, (t) => !h.find(t, named("dialog", "The calculator window")), "the help closed");
    await calculate(page, "1+1");
    await until(page, hasResult("1+1 = 2"), "the window taking keys again");
  }],

  ["the page's focus follows the model's", async (page) => {
    const focused = (t) => h.find(t, (n) => n.focused && n.role !== "RootWebArea");
    let t = await until(page, (t) => focused(t), "a focused control");
    if (focused(t).name !== "Calculation:") throw new Error("the focus starts on " + JSON.stringify(shown(focused(t))));
    await page.keyboard.press("Tab");
    await until(page, (t) => (focused(t) || {}).name === "Calculate", "the focus on Calculate");
    await chord(page, "Alt", "KeyR");
    await until(page, (t) => (focused(t) || {}).name === "Results:", "the focus on the results list");
  }],

  ["the settings come back after a reload", async (page) => {
    await chord(page, "Control", "KeyO");
    await chord(page, "Control", "KeyO");
    const t = await until(page, (t) => valueOf(t, "Output:") !== "Normal", "another output");
    const output = valueOf(t, "Output:");
    await page.reload();
    await h.waitForWindow(page);
    await until(page, (t) => valueOf(t, "Output:") === output, "the output " + output + " after the reload");
  }],

  ["damaged settings in the browser's storage are as safe as in the file", async (page) => {
    await page.evaluate(() => localStorage.setItem("reckoner:/home/reckoner/.config/reckoner/RECKONER.INI",
      "[Settings]\nOutput=99\nGoniometric=-7\nXPosition=zz\nYPosition=99999999999\n\xff\x00junk"));
    await page.reload();
    await h.waitForWindow(page);
    const t = await until(page, (t) => valueOf(t, "Output:") !== null, "the window");
    if (valueOf(t, "Output:") !== "Normal" || valueOf(t, "Goniometric:") !== "Degrees") {
      throw new Error("the damaged settings gave " + valueOf(t, "Output:") + " and " + valueOf(t, "Goniometric:"));
    }
    const box = await (await page.$("#screen [role=dialog]")).boundingBox();
    const view = page.viewport();
    if (box.x < 0 || box.y < 0 || box.x + box.width > view.width || box.y + box.height > view.height) {
      throw new Error("the window stands outside the page: " + JSON.stringify(box));
    }
    await calculate(page, "2+2");
    await until(page, hasResult("2+2 = 4"), "the window working");
  }],

  ["the settings are saved when the tab is closed", async (page, context, url) => {
    await chord(page, "Control", "KeyG");
    const t = await until(page, (t) => valueOf(t, "Goniometric:") !== "Degrees", "another angle unit");
    const angle = valueOf(t, "Goniometric:");
    await page.close({ runBeforeUnload: true });
    const again = await h.open(context, url);
    await until(again, (t) => valueOf(t, "Goniometric:") === angle, "the angle unit " + angle + " in a new tab");
    return again;
  }],

  ["Keep Results keeps the list over a reload", async (page) => {
    await chord(page, "Alt", "Space");
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && /Keep Results/.test(n.name)), "the system menu");
    await page.keyboard.press("KeyK");
    await until(page, (t) => !h.find(t, named("menu")), "the menu closed");
    await calculate(page, "5*5");
    await until(page, hasResult("5*5 = 25"), "the line");
    await page.reload();
    await h.waitForWindow(page);
    await until(page, hasResult("5*5 = 25"), "the kept line after the reload");
  }],

  ["a right click on the window's background opens the system menu, with the About box", async (page) => {
    const top = await (await page.$("#screen [role=dialog]")).boundingBox();
    await page.mouse.click(top.x + top.width - 8, top.y + top.height - 8, { button: "right" });
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && /About Reckoner/.test(n.name)), "the system menu");
    await page.keyboard.press("KeyA");
    await until(page, (t) => h.find(t, named("dialog", "About Reckoner")), "the About box");
    await page.keyboard.press("Enter");
    await until(page, (t) => !h.find(t, named("dialog", "About Reckoner")), "the About box closed");
  }],

  ["a double-click on a results line puts its result in the expression box", async (page) => {
    await calculate(page, "20+22");
    await until(page, hasResult("20+22 = 42"), "the line");
    const row = await (await page.$("[role=listbox] [role=option]")).boundingBox();
    await page.mouse.click(row.x + 10, row.y + row.height / 2, { clickCount: 1 });
    await page.mouse.click(row.x + 10, row.y + row.height / 2, { clickCount: 2 });
    await until(page, (t) => valueOf(t, "Calculation:") === "42", "42 in the expression box");
  }],

  ["the wheel scrolls the list, and a drag in it selects the lines it passes", async (page) => {
    for (let i = 1; i <= 12; ++i) await calculate(page, i + "*1");
    await until(page, hasResult("12*1 = 12"), "twelve lines");
    const list = await (await page.$("[role=listbox]")).boundingBox();
    const first = () => page.evaluate(() => Number(document.querySelector("[role=listbox] [role=option]").getAttribute("aria-posinset")));
    const before = await first();
    await page.mouse.move(list.x + 20, list.y + 20);
    await page.mouse.wheel({ deltaY: -100 });
    await page.waitForFunction((before) =>
      Number(document.querySelector("[role=listbox] [role=option]").getAttribute("aria-posinset")) < before,
      { timeout: 5000 }, before);
    const rows = await page.$$("[role=listbox] [role=option]");
    const from = await rows[0].boundingBox();
    const to = await rows[2].boundingBox();
    await page.mouse.move(from.x + 10, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(to.x + 10, to.y + to.height / 2, { steps: 4 });
    await page.mouse.up();
    await until(page, (t) => {
      const results = h.find(t, named("listbox", "Results:"));
      return results && h.findAll(results, (n) => n.role === "option" && n.selected).length === 3;
    }, "three lines selected");
  }],

  ["a dropped file is calculated line by line", async (page) => {
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["1+2\n3*4\n"], "sums.txt", { type: "text/plain" }));
      const target = document.querySelector("[role=combobox]");
      const r = target.getBoundingClientRect();
      for (const type of ["dragenter", "dragover", "drop"]) {
        target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer,
                                                   clientX: r.left + 5, clientY: r.top + 5 }));
      }
    });
    await until(page, (t) => hasResult("1+2 = 3")(t) && hasResult("3*4 = 12")(t), "both lines of the file");
  }],

  ["anything dropped that is not a file is refused", async (page) => {
    const accepted = await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.setData("text/plain", "1+1");
      const target = document.querySelector("[role=combobox]");
      return !target.dispatchEvent(new DragEvent("dragover", { bubbles: true, cancelable: true, dataTransfer: transfer }));
    });
    if (accepted) throw new Error("the page took a drop of text");
    await calculate(page, "3+3");
    const t = await until(page, hasResult("3+3 = 6"), "the window working");
    if ((options(t, "Results:") || []).length !== 1) throw new Error("the list got " + JSON.stringify(options(t, "Results:")));
  }],

  ["a long drop shows its lines as they come, and Escape stops it", async (page) => {
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["1+1\n".repeat(500000)], "long.txt", { type: "text/plain" }));
      const target = document.querySelector("[role=combobox]");
      const r = target.getBoundingClientRect();
      target.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer,
                                                   clientX: r.left + 5, clientY: r.top + 5 }));
    });
    const size = () => page.evaluate(() => {
      const option = document.querySelector("[role=listbox] [role=option]");
      return option ? Number(option.getAttribute("aria-setsize")) : 0;
    });
    await page.waitForFunction(() => {
      const option = document.querySelector("[role=listbox] [role=option]");
      return option && Number(option.getAttribute("aria-setsize")) > 1000;
    }, { timeout: 20000, polling: 50 });
    await page.keyboard.press("Escape");
    await wait(500);
    const stopped = await size();
    await wait(500);
    const later = await size();
    if (stopped >= 500000 || later !== stopped) throw new Error("the drop went on: " + stopped + ", then " + later + " lines");
  }],

  ["once loaded, the page can be installed and works offline", async (page) => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    // Each case's context is a private one, where nothing installs; everything else counts.
    const installabilityErrors = (await session.send("Page.getInstallabilityErrors")).installabilityErrors
      .filter((error) => error.errorId !== "in-incognito");
    if (installabilityErrors.length) throw new Error("not installable: " + JSON.stringify(installabilityErrors));
    await page.reload();
    await h.waitForWindow(page);
    await page.setOfflineMode(true);
    await page.reload();
    await h.waitForWindow(page);
    await calculate(page, "2^10");
    await until(page, hasResult("2^10 = 1024"), "a line calculated offline");
    await page.setOfflineMode(false);
  }],

  ["a dropped file of a gigabyte is read in pieces, never whole", async (page) => {
    // A file on the disk, as a file manager's drop gives it: 1,024 lines of 1 MiB, then a sum.
    const folder = h.scratch();
    const big = path.join(folder, "big.txt");
    const line = Buffer.alloc(1 << 20, "x");
    line[line.length - 1] = 10;
    const out = fs.openSync(big, "w");
    for (let i = 0; i < 1024; ++i) fs.writeSync(out, line);
    fs.writeSync(out, "2+2\n");
    fs.closeSync(out);
    await page.evaluate(() => {
      const input = document.createElement("input");
      input.type = "file";
      input.id = "test-file";
      input.hidden = true;
      document.body.append(input);
    });
    await (await page.$("#test-file")).uploadFile(big);
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(document.getElementById("test-file").files[0]);
      const target = document.querySelector("[role=combobox]");
      const r = target.getBoundingClientRect();
      target.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer,
                                                   clientX: r.left + 5, clientY: r.top + 5 }));
    });
    await page.waitForFunction(() => [...document.querySelectorAll("[role=option]")].some((o) => o.textContent === "2+2 = 4"),
                               { timeout: 60000, polling: 100 });
    const heap = await page.evaluate(() => Module.HEAP8.length);
    fs.rmSync(folder, { recursive: true });
    if (heap > 128 * 1024 * 1024) throw new Error("the program's memory grew to " + heap + " bytes");
  }],

  ["a paste takes the text up to its first line break", async (page) => {
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.setData("text/plain", "7*6\nnot this");
      document.activeElement.dispatchEvent(new ClipboardEvent("paste", { bubbles: true, cancelable: true, clipboardData: transfer }));
    });
    await until(page, (t) => valueOf(t, "Calculation:") === "7*6", "the pasted text");
  }],

  ["Copy writes the browser's clipboard", async (page) => {
    await calculate(page, "3*3");
    await until(page, hasResult("3*3 = 9"), "the line");
    // The results list, and its context menu's Copy.
    await chord(page, "Alt", "KeyR");
    await chord(page, "Shift", "F10");
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && n.name === "Copy"), "the context menu from Shift+F10");
    await page.keyboard.press("Escape");
    await until(page, (t) => !h.find(t, named("menu")), "the menu closed");
    await page.keyboard.press("ContextMenu");
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && n.name === "Copy"), "the context menu");
    await page.keyboard.press("KeyC");
    const deadline = Date.now() + 5000;
    let text = "";
    // The selected lines, each with its line end, as the desktop's clipboard takes them.
    while (Date.now() < deadline && text !== "3*3 = 9\n") {
      text = await page.evaluate(() => navigator.clipboard.readText().catch((e) => "refused: " + e));
      await wait(50);
    }
    if (text !== "3*3 = 9\n") throw new Error("the clipboard holds " + JSON.stringify(text));
  }],

  ["storage that refuses the kept results is told, and what it kept before stays", async (page) => {
    // The browser's storage refuses every write while the page's own flag says so.
    await page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (sessionStorage.getItem("refuse")) throw new DOMException("The quota is full", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    await page.reload();
    await h.waitForWindow(page);
    await chord(page, "Alt", "Space");
    await until(page, (t) => h.find(t, (n) => n.role === "menuitem" && /Keep Results/.test(n.name)), "the system menu");
    await page.keyboard.press("KeyK");
    await calculate(page, "4*4");
    await until(page, hasResult("4*4 = 16"), "the line");
    await page.click("[aria-label=Exit]");
    await until(page, (t) => h.find(t, named("button", "Start Reckoner again")), "the end of the program");
    await page.evaluate(() => sessionStorage.setItem("refuse", "1"));
    await page.reload();
    await h.waitForWindow(page);
    await until(page, hasResult("4*4 = 16"), "the kept line");
    await calculate(page, "8*8");
    await until(page, hasResult("8*8 = 64"), "the new line");
    await page.click("[aria-label=Exit]");
    // The results are written as the program ends: the page tells what the storage refused.
    await until(page, (t) => h.find(t, (n) => n.role === "alert" && /could not keep/.test(JSON.stringify(n))),
                "the message about the storage");
    await page.evaluate(() => sessionStorage.removeItem("refuse"));
    await page.reload();
    await h.waitForWindow(page);
    const t = await until(page, hasResult("4*4 = 16"), "the line kept before");
    if (hasResult("8*8 = 64")(t)) throw new Error("the refused save was kept after all");
  }],
];

async function main() {
  const server = await h.serve(site);
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const scratch = h.scratch();
  const browser = await h.launch(scratch);
  let failed = 0;
  const only = process.env.RECKONER_WEB_CASE;
  for (const [name, run] of cases) {
    if (only && !name.includes(only)) continue;
    const context = await browser.createBrowserContext();
    await context.overridePermissions(url, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    let page;
    try {
      page = await h.open(context, url);
      const last = await run(page, context, url);
      if (last) page = last;
      await wait(100);
      if (page.errors.length) throw new Error("the page's console showed " + JSON.stringify(page.errors));
      console.log("ok   " + name);
    } catch (error) {
      ++failed;
      console.log("FAIL " + name + "\n     " + String(error.stack || error).split("\n").join("\n     "));
    } finally {
      await context.close();
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(2);
});
