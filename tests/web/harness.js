// What the page's tests share: the site served from 127.0.0.1, Debian's Chromium headless with
// a profile of its own, and the page read through its accessibility tree.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".HLP": "text/plain",
};

// A static server of `site` on a free port of 127.0.0.1; `extra` adds pages by path.
function serve(site, extra = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (name in extra) {
      response.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-store" });
      response.end(extra[name]);
      return;
    }
    const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function launch(scratch) {
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + path.join(scratch, "profile"),
                "--window-size=800,600"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args, ignoreDefaultArgs: ["--headless=new"],
    env: { ...process.env, HOME: scratch, XDG_CONFIG_HOME: path.join(scratch, "config"), XDG_CACHE_HOME: path.join(scratch, "cache"),
           XDG_DATA_HOME: path.join(scratch, "data"), XDG_STATE_HOME: path.join(scratch, "state"), XDG_RUNTIME_DIR: scratch },
  });
}

// The page, with every uncaught error and console error it shows collected in `errors`.
async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(String(error)));
  page.on("console", (message) => { if (message.type() === "error") page.errors.push(message.text()); });
  await page.goto(url);
  await waitForWindow(page);
  return page;
}

async function waitForWindow(page) {
  await page.waitForFunction(() => document.querySelector("#screen [role=dialog]"), { timeout: 20000 });
}

// The frames the page has drawn so far: a step is done once the program drew after it.
async function frames(page) {
  return page.evaluate(() => Number(document.getElementById("screen").dataset.frames || 0));
}

// Waits until the accessibility tree shows what `seen` looks for.
async function until(page, seen, what) {
  const deadline = Date.now() + 10000;
  let tree;
  while (Date.now() < deadline) {
    tree = await page.accessibility.snapshot();
    const found = seen(tree);
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error("never saw " + what + "; the tree was\n" + JSON.stringify(tree, null, 1));
}

function find(node, test) {
  if (!node) return null;
  if (test(node)) return node;
  for (const child of node.children || []) {
    const found = find(child, test);
    if (found) return found;
  }
  return null;
}

function findAll(node, test, into = []) {
  if (!node) return into;
  if (test(node)) into.push(node);
  for (const child of node.children || []) findAll(child, test, into);
  return into;
}

function scratch() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "reckoner-web-"));
}

module.exports = { serve, launch, open, waitForWindow, frames, until, find, findAll, scratch };
