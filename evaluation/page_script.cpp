/*
 * Holds, as one string, the script that draws the page from its JSON data. On start it reads the
 * data, draws the summary, the grid of rules and the first 100 list items, attaches the listeners
 * and picks the first answer. The grid must come before the pick, because arrows find their rules
 * by the element ids drawPrograms assigns. Each later pick stores the answer in `picked`, which
 * openTree reads, and redraws atoms, trees and arrows. An answer's text is split into atoms on its
 * first pick and kept on the answer.
 */
#include "evaluation/page_assets.h"

// The raw string ends at its closing delimiter, which the script's text must not contain. Data
// that does not parse is taken as cut short: "]}" closes the first line, and answers are read line
// by line until one fails. In drawTree, open[d] is the parent for depth d, so depths start at 0
// and rise by at most one per line; depths 0, 1, 1, 0 put two lines under the first and the last
// back at the top. predicateOf skips commas in strings and nested terms: p(1,"x, y") gives p/2.
// Arrow titles are inserted as markup and so need escapeHtml; other text goes through textContent.
const char PageScript[] = R"JS((function () {
'use strict';
var data;
var byId = function (id) { return document.getElementById(id); };
var SLICE = 100;  // list items drawn at a time, as the list scrolls
var picked = null, pickedItem = null, listed = 0;

function element(tag, className, text) {
  var e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function ruleId(level, rule) { return 'rule-' + level + '-' + rule; }

// The update sequence: a column per program, a row per head predicate
// (p and -p together), so that the rules of one predicate line up.
function drawPrograms() {
  var grid = byId('grid'), rows = {}, rowCount = 0;
  grid.style.gridTemplateColumns = 'max-content repeat(' + data.programs.length + ', minmax(160px, max-content))';
  data.programs.forEach(function (rules) {
    rules.forEach(function (r) { if (!(r[2] in rows)) rows[r[2]] = { at: rowCount++ + 2, count: 0 }; });
  });
  var fragment = document.createDocumentFragment();
  data.programs.forEach(function (rules, level) {
    var head = element('div', 'program', 'program ' + (level + 1));
    head.style.gridColumn = level + 2;
    head.style.gridRow = 1;
    fragment.appendChild(head);
  });
  Object.keys(rows).forEach(function (name) {
    var label = element('div', 'row', name);
    label.style.gridRow = rows[name].at;
    label.style.gridColumn = 1;
    fragment.appendChild(label);
  });
  var cells = {};
  data.programs.forEach(function (rules, level) {
    rules.forEach(function (r, index) {
      var key = r[2] + '/' + level, cell = cells[key];
      if (!cell) {
        cell = cells[key] = element('div', 'cell');
        cell.style.gridRow = rows[r[2]].at;
        cell.style.gridColumn = level + 2;
        fragment.appendChild(cell);
      }
      var rule = element('div', 'rule', r[0]);
      rule.id = ruleId(level, index);
      rule.appendChild(element('small', '', r[1]));
      cell.appendChild(rule);
    });
  });
  grid.appendChild(fragment);
}

function answerSets() { return data.answers.filter(function (a) { return a.label !== 'witness'; }); }

function listMore(list, shown) {
  var end = Math.min(listed + SLICE, shown.length), fragment = document.createDocumentFragment();
  for (; listed < end; ++listed) {
    var answer = shown[listed];
    var item = element('li', '', answer.label === 'witness' ? 'witness' : 'answer set ' + answer.label);
    item.dataset.index = listed;
    fragment.appendChild(item);
  }
  list.appendChild(fragment);
}

function drawList(shown) {
  var list = byId('answers');
  listMore(list, shown);
  list.addEventListener('click', function (event) {
    var item = event.target.closest('li');
    if (item) pick(shown[+item.dataset.index], item);
  });
  list.parentNode.addEventListener('scroll', function () {
    var nav = list.parentNode;
    if (listed < shown.length && nav.scrollTop + nav.clientHeight > nav.scrollHeight - 40) listMore(list, shown);
  });
}

function drawSummary(sets) {
  byId('inputs').textContent = data.inputs.join(' ');
  var summary = byId('summary');
  summary.dataset.answerSets = data.printed;
  if (!data.goal) summary.textContent = data.printed + (data.printed === 1 ? ' answer set' : ' answer sets') + ' printed';
  if (data.cutShort) {
    var cut = byId('more');
    cut.hidden = false;
    cut.textContent = 'The run ended before this page was complete; it shows the answer sets written until then.';
  } else if (data.printed > sets.length && !data.goal) {
    var more = byId('more');
    more.hidden = false;
    more.textContent = 'The run printed ' + data.printed + ' answer sets; this page shows the first ' +
        sets.length + '.';
  }
  if (!data.goal) return;
  var goal = byId('goal'), g = data.goal;
  goal.hidden = false;
  goal.textContent = (g.mode === 'brave' ? 'Brave' : 'Cautious') + ' reasoning for ' + g.goal + ': ' +
      (g.holds ? 'true' : 'false') + '.' + (g.instances.length ? ' Instances: ' + g.instances.join(', ') : '');
}

function clearRules() {
  document.querySelectorAll('.rule.rejected, .rule.rejecter').forEach(function (r) {
    r.classList.remove('rejected', 'rejecter');
  });
  var svg = byId('arrows');
  while (svg.lastChild && svg.lastChild.tagName !== 'defs') svg.removeChild(svg.lastChild);
}

// One arrow per pair of rules, from the newer rule to the older one it
// overrode; its title names the instances.
function drawArrows(answer) {
  clearRules();
  var pairs = {}, order = [];
  answer.rejections.forEach(function (rejection) {
    var rejected = rejection[0];
    byId(ruleId(rejected[0], rejected[1])).classList.add('rejected');
    rejection[1].forEach(function (by) {
      byId(ruleId(by[0], by[1])).classList.add('rejecter');
      var key = by[0] + '-' + by[1] + '>' + rejected[0] + '-' + rejected[1];
      if (!pairs[key]) { pairs[key] = { by: by, rejected: rejected, titles: [] }; order.push(key); }
      pairs[key].titles.push(by[2] + '  rejects  ' + rejected[2]);
    });
  });
  var wrap = byId('grid-wrap'), svg = byId('arrows'), box = wrap.getBoundingClientRect();
  var grid = byId('grid');
  svg.setAttribute('width', grid.scrollWidth);
  svg.setAttribute('height', grid.scrollHeight);
  var paths = order.map(function (key) {
    var pair = pairs[key];
    var from = byId(ruleId(pair.by[0], pair.by[1])).getBoundingClientRect();
    var to = byId(ruleId(pair.rejected[0], pair.rejected[1])).getBoundingClientRect();
    var dx = wrap.scrollLeft - box.left, dy = wrap.scrollTop - box.top;
    var x1 = from.left + dx, y1 = from.top + from.height / 2 + dy;
    var x2 = to.right + dx, y2 = to.top + to.height / 2 + dy;
    var bend = Math.max(24, (x1 - x2) / 3);
    return '<path class="arrow" marker-end="url(#head)" d="M' + x1 + ',' + y1 + ' C' + (x1 - bend) + ',' + y1 +
        ' ' + (x2 + bend) + ',' + y2 + ' ' + x2 + ',' + y2 + '"><title>' + escapeHtml(pair.titles.join('\n')) +
        '</title></path>';
  });
  svg.insertAdjacentHTML('beforeend', paths.join(''));
}

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function predicateOf(atom) {
  var open = atom.indexOf('(');
  if (open < 0) return atom + '/0';
  var depth = 0, quoted = false, arity = 1;
  for (var i = open + 1; i < atom.length - 1; ++i) {
    var c = atom[i];
    if (c === '"' && atom[i - 1] !== '\\') quoted = !quoted;
    else if (!quoted && c === '(') ++depth;
    else if (!quoted && c === ')') --depth;
    else if (!quoted && !depth && c === ',') ++arity;
  }
  return atom.slice(0, open) + '/' + arity;
}

// The atoms of an answer set's text "{a, p(1,\"x, y\")}": split at the ", "
// that stand outside strings (where a backslash takes the next character
// when the evaluator escapes them).
function atomsOf(shown) {
  var atoms = [], start = 1, quoted = false, end = shown.length - 1;
  if (end <= start) return atoms;
  for (var i = start; i < end; ++i) {
    var c = shown[i];
    if (quoted && c === '\\' && data.escaped) ++i;
    else if (c === '"') quoted = !quoted;
    else if (!quoted && c === ',' && shown[i + 1] === ' ') { atoms.push(shown.slice(start, i)); start = i + 2; ++i; }
  }
  atoms.push(shown.slice(start, end));
  return atoms;
}

function drawAtoms(answer) {
  var groups = {}, names = [];
  if (!answer.atoms) answer.atoms = atomsOf(answer.shown);
  answer.atoms.forEach(function (atom) {
    var name = predicateOf(atom);
    if (!groups[name]) { groups[name] = []; names.push(name); }
    groups[name].push(atom);
  });
  names.sort();
  var fragment = document.createDocumentFragment();
  names.forEach(function (name) {
    var group = element('div', 'group');
    group.appendChild(element('b', '', name));
    groups[name].forEach(function (atom) { group.appendChild(element('span', 'atom', atom)); });
    fragment.appendChild(group);
  });
  if (!names.length) fragment.appendChild(element('div', 'note', 'no atoms'));
  var atoms = byId('atoms');
  atoms.textContent = '';
  atoms.appendChild(fragment);
  filterAtoms();
}

function filterAtoms() {
  var text = byId('filter').value.trim();
  document.querySelectorAll('#atoms .group').forEach(function (group) {
    var any = false;
    group.querySelectorAll('.atom').forEach(function (atom) {
      var keep = !text || atom.textContent.indexOf(text) >= 0;
      atom.hidden = !keep;
      any = any || keep;
    });
    group.hidden = !any;
  });
}

// A tree as -why= prints it: each line under the last one of a smaller
// depth, collapsible where lines stand under it.
function drawTree(answer) {
  var tree = element('div', answer[1] ? 'tree holds' : 'tree fails');
  tree.appendChild(element('div', 'head', 'why  ' + answer[0] + '  ' + (answer[1] ? 'holds' : 'does not hold')));
  var open = [tree], lines = answer[2];
  lines.forEach(function (line, i) {
    open.length = line[0] + 1;
    var parent = open[line[0]], node;
    if (i + 1 < lines.length && lines[i + 1][0] > line[0]) {
      node = element('details', 'k' + line[1]);
      node.open = true;
      node.appendChild(element('summary', 'line', line[2]));
      open.push(node);
    } else {
      node = element('div', 'leaf line k' + line[1], line[2]);
    }
    node.dataset.depth = line[0];
    if (line[3] >= 0) { node.dataset.level = line[3]; node.dataset.rule = line[4]; }
    parent.appendChild(node);
  });
  return tree;
}

function treeOf(answer, atom) {
  var found = null;
  answer.why.concat(answer.trees).forEach(function (t) { if (!found && t[0] === atom) found = t; });
  return found;
}

function openTree(atom) {
  var trees = byId('trees'), tree = treeOf(picked, atom), old = byId('clicked');
  if (old) old.remove();
  document.querySelectorAll('.atom.picked').forEach(function (a) { a.classList.remove('picked'); });
  var node = tree ? drawTree(tree) :
      element('div', 'note', 'This page keeps no tree for ' + atom + '; vorn -why=\'' + atom + '\' gives it.');
  node.id = 'clicked';
  trees.insertBefore(node, trees.firstChild);
  return node;
}

function pick(answer, item) {
  picked = answer;
  if (pickedItem) pickedItem.classList.remove('picked');
  pickedItem = item;
  if (item) item.classList.add('picked');
  byId('title').textContent = answer.label === 'witness' ? 'The goal\'s witness' : 'Answer set ' + answer.label;
  drawAtoms(answer);
  var trees = byId('trees');
  trees.textContent = '';
  answer.why.forEach(function (t) { trees.appendChild(drawTree(t)); });
  if (answer.treesCut)
    trees.appendChild(element('div', 'note', 'Trees of some atoms are not kept in this page (its bound was reached).'));
  drawArrows(answer);
}

function lightRule(node) {
  document.querySelectorAll('.rule.lit').forEach(function (r) { r.classList.remove('lit'); });
  var rule = byId(ruleId(node.dataset.level, node.dataset.rule));
  rule.classList.add('lit');
  rule.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

function listen() {
  byId('filter').addEventListener('input', filterAtoms);
  byId('atoms').addEventListener('click', function (event) {
    if (event.target.classList.contains('atom')) {
      openTree(event.target.textContent);
      event.target.classList.add('picked');
    }
  });
  byId('trees').addEventListener('click', function (event) {
    var line = event.target.closest('[data-level]');
    if (line) lightRule(line);
  });
}

// The browser tests: "#test=" and commands separated by ";": "pick:I"
// (the I-th answer set of the list, from 0), "click:ATOM", "filter:TEXT",
// "arrows" (the arrows of every answer set in turn), "trees" (the trees
// shown, in the text form of -why=), "ready" (the milliseconds from the
// start of loading until the page could be used). What they show goes
// into the element "test-result".
function treeText(tree) {
  var head = tree.querySelector('.head');
  var lines = [head ? head.textContent : tree.textContent];
  tree.querySelectorAll('.line').forEach(function (line) {
    var depth = +line.closest('[data-depth]').dataset.depth;
    lines.push(new Array(2 * (depth + 1) + 1).join(' ') + line.textContent);
  });
  return lines;
}

function runTest(commands) {
  var out = [], shown = data.answers;
  var page = function () { return document.querySelectorAll('.page-error').length; };
  commands.split(';').forEach(function (command) {
    var colon = command.indexOf(':'), verb = colon < 0 ? command : command.slice(0, colon);
    var value = colon < 0 ? '' : command.slice(colon + 1);
    if (verb === 'pick') {
      var items = document.querySelectorAll('#answers li');
      items[+value].click();
    } else if (verb === 'click') {
      var atom = Array.prototype.find.call(document.querySelectorAll('#atoms .atom'),
          function (a) { return a.textContent === value; });
      if (!atom) { out.push('no atom ' + value); return; }
      atom.click();
      out.push('tree:');
      out.push.apply(out, treeText(byId('clicked')));
    } else if (verb === 'trees') {
      out.push('trees:');
      document.querySelectorAll('#trees .tree').forEach(function (tree) { out.push.apply(out, treeText(tree)); });
      out.push('failing trees: ' + document.querySelectorAll('#trees .tree.fails').length);
    } else if (verb === 'filter') {
      var box = byId('filter');
      box.value = value;
      box.dispatchEvent(new Event('input'));
      var visible = Array.prototype.filter.call(document.querySelectorAll('#atoms .atom'),
          function (a) { return !a.hidden && !a.closest('.group').hidden; });
      out.push('visible: ' + visible.map(function (a) { return a.textContent; }).join(' '));
    } else if (verb === 'ready') {
      out.push('ready ms: ' + Math.round(readyAt));
    } else if (verb === 'arrows') {
      shown.forEach(function (answer, i) {
        document.querySelectorAll('#answers li')[i].click();
        out.push('arrows: ' + document.querySelectorAll('#arrows path.arrow').length +
            ' struck ' + document.querySelectorAll('.rule.rejected').length);
      });
    }
  });
  out.unshift('answer sets: ' + byId('summary').dataset.answerSets + ' listed: ' +
      document.querySelectorAll('#answers li').length);
  out.unshift('errors: ' + page());
  var result = byId('test-result');
  result.textContent = out.join('\n') + '\n';
  result.hidden = false;
}

// The data: one line of everything before the answer sets, a line per
// answer set, a line of the counts. A run that ended early (a signal, say)
// leaves the page cut short: it shows the answer sets written until then.
function readData() {
  var text = document.getElementById('vorn-data').textContent;
  try {
    return JSON.parse(text);
  } catch (error) {
    var lines = text.split('\n').filter(function (line) { return line.length; });
    var read = JSON.parse(lines[0] + ']}');
    for (var i = 1; i < lines.length && lines[i][0] === '{'; ++i) {
      var line = lines[i].replace(/,$/, '');
      try { read.answers.push(JSON.parse(line)); } catch (cut) { break; }
    }
    read.cutShort = true;
    read.printed = read.answers.filter(function (a) { return a.label !== 'witness'; }).length;
    read.shownAtMost = read.printed;
    read.goal = null;
    return read;
  }
}

var readyAt;
function start() {
  data = readData();
  var sets = answerSets();
  drawSummary(sets);
  drawPrograms();
  drawList(data.answers);
  listen();
  if (data.answers.length) pick(data.answers[0], document.querySelector('#answers li'));
  // Since the page began to load: when it can be used.
  readyAt = performance.now();
  var hash = decodeURIComponent(location.hash.slice(1));
  if (hash.indexOf('test=') === 0) runTest(hash.slice(5));
}
// The script stands before the data, so that a page cut short still has it.
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
})();
)JS";
