#include "run/report/HtmlReportPage.h"

// Rows are made in slices as the end of the table comes into view, pictures load as they are scrolled to
// (loading="lazy"); filtering, searching and sorting work on the data, never on the document's rows.
const char* const htmlReportHead = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Sorvane run</title>
<style>
body { font: 14px/1.4 system-ui, sans-serif; margin: 0; color: #222; background: #fafafa; }
header { background: #1f3a5f; color: #fff; padding: 12px 20px; }
header h1 { margin: 0 0 6px; font-size: 20px; }
header dl { display: grid; grid-template-columns: max-content 1fr; gap: 2px 12px; margin: 0; }
header dt { opacity: .75; } header dd { margin: 0; word-break: break-all; }
#counts { display: flex; gap: 8px; flex-wrap: wrap; padding: 10px 20px; background: #e8edf3; align-items: center; }
#counts label { padding: 3px 10px; border-radius: 12px; background: #fff; border: 1px solid #b8c4d2; cursor: pointer; }
#counts input[type=search] { margin-left: auto; min-width: 280px; padding: 4px 8px; }
table { border-collapse: collapse; width: 100%; background: #fff; }
th, td { padding: 4px 8px; border-bottom: 1px solid #e3e3e3; text-align: left; vertical-align: top; }
th { position: sticky; top: 0; background: #f1f3f6; cursor: pointer; user-select: none; white-space: nowrap; }
th.sorted::after { content: " \25B4"; } th.sorted.down::after { content: " \25BE"; }
tr.draft { cursor: pointer; } tr.draft:hover { background: #f4f8fc; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.status { font-weight: 600; } .changed { color: #1b7f3b; } .failed { color: #b3261e; }
.skipped { color: #7a6a00; } .planned { color: #1f5fa8; } .unchanged { color: #555; }
img.thumb { height: 36px; border: 1px solid #ccc; background: #fff; }
tr.details > td { background: #f7f9fb; padding: 10px 20px; }
.sheet { margin: 0 0 14px; } .sheet h3 { margin: 0 0 4px; font-size: 14px; }
.pair { display: flex; gap: 16px; align-items: flex-start; flex-wrap: wrap; }
.pair figure { margin: 0; } .pair figcaption { font-size: 12px; color: #555; }
.pair img { border: 1px solid #bbb; background: #fff; }
.problem { color: #b3261e; }
#more { height: 1px; }
</style>
<script>
"use strict";
const ROWS = [];
let SUMMARY = {};
const STATUSES = ["changed", "unchanged", "failed", "skipped", "planned"];
const COLUMNS = [
  ["status", "Status", r => r.s], ["path", "Draft", r => r.p], ["replaced", "Replaced", r => r.r],
  ["inserted", "Inserted", r => r.i], ["unmatched", "Unmatched", r => r.u], ["blocks", "Blocks", r => r.b],
  ["properties", "Properties", r => r.c], ["seconds", "Seconds", r => r.t], ["message", "Message", r => r.m]];
const SLICE = 200;
const PX_PER_MM = 1.0;
const view = { shown: [], made: 0, sort: null, down: false, open: new Set() };

function el(tag, attributes, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes || {})) {
    if (key === "class") node.className = value; else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

function picture(file, caption) {
  const figure = el("figure");
  if (file && file.name) {
    const image = el("img", { src: SUMMARY.pictures + file.name, loading: "lazy", alt: caption });
    image.style.width = Math.max(40, Math.round(file.width * PX_PER_MM)) + "px";
    figure.append(el("a", { href: SUMMARY.pictures + file.name, target: "_blank" }, image));
  } else {
    figure.append(el("div", { class: "problem" }, "no picture"));
  }
  figure.append(el("figcaption", {}, caption));
  return figure;
}

function details(row) {
  const cell = el("td", { colspan: String(COLUMNS.length + 1) });
  for (const sheet of row.sh) {
    const box = el("div", { class: "sheet" });
    box.append(el("h3", {}, sheet.n + " \u2014 " + sheet.a + (sheet.ts ? " \u2192 " + sheet.ts : "")));
    if (sheet.why) box.append(el("div", {}, sheet.why));
    const pair = el("div", { class: "pair" });
    const pictures = row.pi.find(p => p.n === sheet.n);
    if (pictures) {
      pair.append(picture(pictures.b, "before"), picture(pictures.f, SUMMARY.dryRun ? "would become" : "after"));
    }
    box.append(pair);
    cell.append(box);
  }
  for (const pictures of row.pi) {
    if (row.sh.some(s => s.n === pictures.n)) continue;
    const box = el("div", { class: "sheet" }, el("h3", {}, pictures.n));
    box.append(el("div", { class: "pair" }, picture(pictures.b, "before"), picture(pictures.f, "after")));
    cell.append(box);
  }
  if (row.bl.length) cell.append(el("div", {}, "Blocks deleted: " + row.bl.join(", ")));
  for (const problem of row.pp) cell.append(el("div", { class: "problem" }, problem));
  return el("tr", { class: "details" }, cell);
}

function thumbnail(row) {
  const first = row.pi.find(p => p.f && p.f.name) || row.pi.find(p => p.b && p.b.name);
  if (!first) return "";
  const file = first.f && first.f.name ? first.f : first.b;
  return el("img", { class: "thumb", src: SUMMARY.pictures + file.name, loading: "lazy", alt: first.n });
}

function rowOf(index) {
  const row = ROWS[index];
  const tr = el("tr", { class: "draft", "data-index": String(index), "data-status": row.s });
  tr.append(el("td", { class: "status " + row.s }, row.s), el("td", {}, row.p));
  for (const value of [row.r, row.i, row.u, row.b, row.c]) tr.append(el("td", { class: "num" }, String(value)));
  tr.append(el("td", { class: "num" }, row.t.toFixed(2)), el("td", {}, row.m), el("td", {}, thumbnail(row)));
  tr.addEventListener("click", () => toggle(tr, index));
  return tr;
}

function toggle(tr, index) {
  const next = tr.nextElementSibling;
  if (next && next.classList.contains("details")) { next.remove(); view.open.delete(index); return; }
  tr.after(details(ROWS[index]));
  view.open.add(index);
}

function makeMore() {
  const body = document.getElementById("rows");
  const end = Math.min(view.shown.length, view.made + SLICE);
  const fragment = document.createDocumentFragment();
  for (; view.made < end; ++view.made) fragment.append(rowOf(view.shown[view.made]));
  body.append(fragment);
}

function apply() {
  const wanted = new Set(STATUSES.filter(s => document.getElementById("status-" + s).checked));
  const needle = document.getElementById("search").value.trim().toLowerCase();
  let shown = [];
  for (let i = 0; i < ROWS.length; ++i) {
    const row = ROWS[i];
    if (!wanted.has(row.s)) continue;
    if (needle && !row.p.toLowerCase().includes(needle) && !row.m.toLowerCase().includes(needle)) continue;
    shown.push(i);
  }
  if (view.sort !== null) {
    const key = COLUMNS[view.sort][2];
    const sign = view.down ? -1 : 1;
    shown.sort((a, b) => {
      const x = key(ROWS[a]), y = key(ROWS[b]);
      return sign * (typeof x === "number" ? x - y : String(x).localeCompare(String(y))) || a - b;
    });
  }
  view.shown = shown;
  view.made = 0;
  document.getElementById("rows").replaceChildren();
  document.getElementById("shown").textContent = shown.length + " of " + ROWS.length + " drafts";
  makeMore();
}

function header() {
  const s = SUMMARY;
  const list = el("dl");
  const add = (term, value) => list.append(el("dt", {}, term), el("dd", {}, value));
  add("Template", s.template || "");
  add("Started", s.started || "");
  add("Options", (s.options || []).join(" ") || "none");
  add("Drafts", String(ROWS.length) + (s.complete ? "" : " (the run had not ended when this was written)"));
  add("Seconds", ROWS.reduce((sum, r) => sum + r.t, 0).toFixed(1));
  for (const question of s.questions || []) add("Answered", question);
  document.getElementById("summary").replaceChildren(
      el("h1", {}, s.dryRun ? "Sorvane dry run" : "Sorvane run"), list);
}

function start() {
  header();
  const counts = document.getElementById("counts");
  for (const status of STATUSES) {
    const n = ROWS.filter(r => r.s === status).length;
    const box = el("input", { type: "checkbox", id: "status-" + status });
    box.checked = true;
    box.addEventListener("change", apply);
    counts.append(el("label", { class: status, for: "status-" + status }, box, " " + status + " " + n));
  }
  const search = el("input", { type: "search", id: "search", placeholder: "Search path or message" });
  search.addEventListener("input", apply);
  counts.append(el("span", { id: "shown" }), search);
  const head = document.getElementById("head");
  COLUMNS.forEach(([id, title], index) => {
    const th = el("th", { "data-column": id }, title);
    th.addEventListener("click", () => {
      view.down = view.sort === index ? !view.down : false;
      view.sort = index;
      for (const other of head.children) other.classList.remove("sorted", "down");
      th.classList.add("sorted");
      if (view.down) th.classList.add("down");
      apply();
    });
    head.append(th);
  });
  head.append(el("th", {}, "Picture"));
  new IntersectionObserver(entries => {
    if (entries.some(e => e.isIntersecting) && view.made < view.shown.length) makeMore();
  }, { rootMargin: "600px" }).observe(document.getElementById("more"));
  apply();
}
window.addEventListener("DOMContentLoaded", start);
</script>
</head>
<body>
<header id="summary"></header>
<div id="counts"></div>
<table><thead><tr id="head"></tr></thead><tbody id="rows"></tbody></table>
<div id="more"></div>
<script>
)PAGE";
