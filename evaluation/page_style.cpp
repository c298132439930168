/*
 * Holds the fixed parts of the page: a style sheet and the markup of an empty body, with no text
 * from a run in either. beginPage writes the style sheet into the head's style element and the
 * markup right after the body tag, then PageScript and the start of the JSON data. The ids and
 * classes are what ties the two arrays together, so renaming one here means changing both.
 */
#include "evaluation/page_assets.h"

// Rule order matters: .rule.rejected and .rule.lit weigh the same, so the later one gives a
// rejected rule that is also lit the pick colour. The arrows lie above the grid (z-index 2 over 1)
// but let the pointer through to the rules, except on a path's own stroke. #detail needs min-width
// 0, or wide content would keep the flex item from shrinking. #goal and #more set no display,
// since that would override their hidden attribute.
const char PageStyle[] = R"CSS(
:root { --ink: #1f2933; --muted: #617080; --line: #d5dbe3; --band: #f3f5f8; --reject: #c62828;
  --holds: #2e7d32; --fails: #b3261e; --pick: #fff3bf; font-family: "DejaVu Sans", Verdana, sans-serif; }
body { margin: 0; color: var(--ink); font-size: 14px; }
header { padding: 8px 16px; background: #24324a; color: #fff; }
header h1 { margin: 0; font-size: 18px; display: inline; }
header p { margin: 4px 0 0; }
#more { color: #ffd479; }
main { display: flex; gap: 12px; padding: 12px 16px; align-items: flex-start; }
nav { width: 190px; flex: none; max-height: 46vh; overflow-y: auto; border: 1px solid var(--line); border-radius: 4px; }
nav h2, section h2 { font-size: 15px; margin: 6px 8px; }
#answers { list-style: none; margin: 0; padding: 0; }
#answers li { padding: 3px 8px; cursor: pointer; border-top: 1px solid var(--line); }
#answers li.picked { background: var(--pick); font-weight: bold; }
#detail { flex: 1; min-width: 0; }
#filter { width: 260px; padding: 3px 6px; margin: 0 0 6px; }
.group { margin: 2px 0; }
.group b { color: var(--muted); font-weight: normal; margin-right: 6px; }
.atom { display: inline-block; margin: 1px 3px; padding: 0 5px; border: 1px solid var(--line); border-radius: 3px;
  background: #fff; cursor: pointer; font-family: "DejaVu Sans Mono", monospace; font-size: 13px; }
.atom:hover, .atom.picked { background: var(--pick); }
.note { color: var(--muted); font-style: italic; }
.tree { margin: 8px 0; padding: 6px 10px; border-left: 4px solid var(--holds); background: #f4faf4; }
.tree.fails { border-left-color: var(--fails); background: #fdf3f2; }
.tree .head { font-weight: bold; }
.tree details, .tree .leaf { margin-left: 16px; font-family: "DejaVu Sans Mono", monospace; font-size: 13px; }
.tree summary { cursor: pointer; }
.tree .line, .tree .head { white-space: pre-wrap; }
.k3, .k6, .k9, .k11 { color: var(--fails); }
#goal { padding: 6px 10px; margin-bottom: 8px; border: 1px solid var(--line); background: var(--band); }
#programs { padding: 0 16px 16px; }
#grid-wrap { position: relative; overflow: auto; max-height: 60vh; border: 1px solid var(--line); border-radius: 4px; }
#grid { display: grid; gap: 4px 28px; padding: 8px; position: relative; z-index: 1; }
#grid .program { font-weight: bold; text-align: center; background: var(--band); padding: 2px 6px; }
#grid .row { color: var(--muted); font-size: 12px; align-self: center; }
.rule { border: 1px solid var(--line); border-radius: 4px; padding: 2px 6px; background: #fff;
  font-family: "DejaVu Sans Mono", monospace; font-size: 12px; margin: 2px 0; }
.rule small { display: block; color: var(--muted); font-family: "DejaVu Sans", sans-serif; font-size: 10px; }
.rule.rejected { text-decoration: line-through; text-decoration-color: var(--reject); background: #fdecea; }
.rule.rejecter { border-color: var(--reject); }
.rule.lit { background: var(--pick); }
#arrows { position: absolute; left: 0; top: 0; z-index: 2; pointer-events: none; overflow: visible; }
#arrows path { fill: none; stroke: var(--reject); stroke-width: 1.6; pointer-events: stroke; }
.page-error { color: #fff; background: var(--fails); padding: 4px 8px; margin: 0; }
)CSS";

// The error handler has a script element of its own ahead of everything else, so it is already in
// place when PageScript is parsed and run. It sets textContent, so markup in a message shows as
// plain text, and a later error goes above an earlier one. The svg shares #grid-wrap with the
// grid, so arrows scroll along with the rules. With refX 10 and refY 5 the marker's tip, at
// (10,5), lands exactly on the end of a path.
const char PageBody[] = R"HTML(<script>
window.onerror = function (message, source, line) {
  var shown = document.createElement('pre');
  shown.className = 'page-error';
  shown.textContent = 'error: ' + message + ' (line ' + line + ')';
  document.body.insertBefore(shown, document.body.firstChild);
};
</script>
<header><h1>vorn</h1> <span id="inputs"></span><p id="summary"></p><p id="more" hidden></p></header>
<main>
<nav><h2>Answer sets</h2><ol id="answers"></ol></nav>
<section id="detail">
<div id="goal" hidden></div>
<h2 id="title"></h2>
<input id="filter" type="search" placeholder="filter the atoms" aria-label="filter the atoms">
<div id="atoms"></div>
<div id="trees"></div>
</section>
</main>
<section id="programs"><h2>The update sequence</h2>
<div id="grid-wrap"><div id="grid"></div><svg id="arrows"><defs>
<marker id="head" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" orient="auto-start-reverse">
<path d="M0,0 L10,5 L0,10 z" fill="#c62828"></path></marker></defs></svg></div>
</section>
<pre id="test-result" hidden></pre>
)HTML";
