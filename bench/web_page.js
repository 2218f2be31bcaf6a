#!/usr/bin/env node
// The page in Debian's headless Chromium, from 127.0.0.1: bench/web_page.js SITE
//
//   load      navigation to the first painted window, beside a blank page's load in the same run
//   key       a typed key to the frame that shows it painted
//   calculate Enter with 100 and with 100,000 lines in the results list
//   size      the site's script and .wasm, gzipped
//
// Medians of several runs; every page gets a browser context of its own.
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require(path.join(__dirname, "../tests/web/harness.js"));

const site = path.resolve(process.argv[2] || "build/web");
const RUNS = 15;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => value.toFixed(1) + " ms";

// The time from the navigation's start to the first frame painted after `ready` holds.
async function paintedAfter(context, url, ready) {
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(ready, { timeout: 20000, polling: "raf" });
  const time = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  await page.close();
  return time;
}

// What a key or a command costs, from the key's event: to the page's elements drawn anew, and to
// the start of the first frame that shows them (the frame's callbacks run just before its paint).
const MEASURE = () => {
  window.keyTimes = [];
  window.drawTimes = [];
  const screen = () => document.getElementById("screen");
  document.addEventListener("keydown", () => {
    const start = performance.now();
    const drawn = screen().dataset.frames;
    const observer = new MutationObserver(() => {
      if (screen().dataset.frames === drawn) return;
      observer.disconnect();
      window.drawTimes.push(performance.now() - start);
      requestAnimationFrame(() => window.keyTimes.push(performance.now() - start));
    });
    observer.observe(screen(), { attributes: true, attributeFilter: ["data-frames"] });
  }, true);
};

async function keyTimes(page, keys) {
  await page.evaluate(() => { window.keyTimes = []; });
  for (const key of keys) {
    const count = await page.evaluate(() => window.keyTimes.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.keyTimes.length > n, { polling: "raf" }, count);
  }
  return page.evaluate(() => ({ frame: window.keyTimes, drawn: window.drawTimes }));
}

async function dropLines(page, count) {
  await page.evaluate((count) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(["1+1\n".repeat(count)], "lines.txt"));
    const target = document.querySelector("[role=combobox]");
    const r = target.getBoundingClientRect();
    target.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer,
                                                 clientX: r.left + 5, clientY: r.top + 5 }));
  }, count);
  await page.waitForFunction((count) => {
    const option = document.querySelectorAll("[role=listbox] [role=option]");
    return option.length && Number(option[0].getAttribute("aria-setsize")) >= count;
  }, { timeout: 120000, polling: 200 }, count);
}

async function main() {
  const server = await h.serve(site, { "/blank.html": "<!DOCTYPE html><title>blank</title>" });
  const origin = "http://127.0.0.1:" + server.address().port;
  const browser = await h.launch(h.scratch());

  const blank = [];
  const page = [];
  for (let run = 0; run < RUNS; ++run) {
    const context = await browser.createBrowserContext();
    blank.push(await paintedAfter(context, origin + "/blank.html", () => document.readyState === "complete"));
    page.push(await paintedAfter(context, origin + "/", () => document.querySelector("#screen [role=dialog]")));
    await context.close();
  }
  console.log("load: blank page " + ms(median(blank)) + ", Reckoner's window " + ms(median(page)) +
              ", " + ms(median(page) - median(blank)) + " more");

  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.setViewport({ width: 800, height: 600 });
  await tab.evaluateOnNewDocument(MEASURE);
  await tab.goto(origin + "/");
  await h.waitForWindow(tab);
  const typed = await keyTimes(tab, Array(60).fill(0).map((_, i) => (i % 2 ? "Backspace" : "Digit7")));
  console.log("key: typed key to its elements drawn " + ms(median(typed.drawn.slice(10))) +
              ", to the start of the frame that shows them " + ms(median(typed.frame.slice(10))));

  for (const lines of [100, 100000]) {
    await dropLines(tab, lines);
    const drawn = [];
    const frame = [];
    for (let run = 0; run < 21; ++run) {
      await tab.keyboard.type("2*3");
      const times = await keyTimes(tab, ["Enter"]);
      drawn.push(...times.drawn);
      frame.push(...times.frame);
    }
    console.log("calculate: Enter with " + lines.toLocaleString("en") + " lines in the list: drawn " + ms(median(drawn)) +
                ", its frame " + ms(median(frame)));
  }
  await context.close();

  const gzipped = ["reckoner.js", "reckoner.wasm", "reckoner-page.js"].map((name) =>
    zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length);
  console.log("size: reckoner.js + reckoner.wasm + reckoner-page.js gzipped " +
              (gzipped.reduce((a, b) => a + b) / 1024).toFixed(1) + " KiB (" +
              gzipped.map((bytes) => (bytes / 1024).toFixed(1)).join(" + ") + ")");
  await browser.close();
  server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
