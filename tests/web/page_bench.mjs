// How fast the page answers in headless Chromium: from opening its file to
// its first results, and from a change of a field to the updated table and
// chart of 1,000 moments. A benchmark, not a test: it prints its figures
// against the goals (300 ms and 50 ms) and fails only when the page does not
// work at all.
//
//   node tests/web/page_bench.mjs [PAGE]     (build-web/vigatron.html)
import path from 'node:path';
import {launch, openPage, pageUrl} from './browser.mjs';

const page = path.resolve(process.argv[2] || 'build-web/vigatron.html');
const kLoads = 20, kChanges = 60;

function summary(times) {
  const t = [...times].sort((a, b) => a - b);
  const at = (q) => t[Math.min(t.length - 1, Math.floor(q * t.length))];
  return {median: at(0.5), p95: at(0.95), max: t[t.length - 1]};
}
const ms = (x) => `${x.toFixed(1)} ms`;
function report(what, s, goal) {
  console.log(`${what}: median ${ms(s.median)}, 95th percentile ${ms(s.p95)}, slowest ${ms(s.max)} ` +
    `(goal ${goal} ms: ${s.max <= goal ? 'met' : s.median <= goal ? 'met by the median, not by the slowest' : 'not met'})`);
}

const browser = await launch();
try {
  // Opening the file: the time of the first results, from the start of the
  // navigation, on a fresh tab each time (the first one warms the browser's
  // own caches and is not counted).
  const loads = [];
  for (let i = 0; i <= kLoads; i++) {
    const tab = await openPage(browser, pageUrl(page));
    const t = await tab.evaluate(() => performance.getEntriesByName('vigatron-primer-resultado')[0].startTime);
    if (i > 0) loads.push(t);
    await tab.close();
  }
  report(`page load to the first result (${kLoads} loads)`, summary(loads), 300);

  // 1,000 moments: f′c changed back and forth, with the top of the page in
  // view (the form, the sheet's data and chart), then with the table in
  // view, then on a phone's narrow screen. Measured from the change to the table and chart laid out (the
  // page computes them as the field changes), and to the end of the frame
  // the browser draws with them.
  const tab = await openPage(browser,
    pageUrl(page, '?b=0.30&d=0.45&rec=0.05&fc=21&fy=420&mmin=0&mmax=1000'));
  // A desktop's window, then a phone's.
  const cases = [[1280, 'top of the page in view', false], [1280, 'the table in view', true],
    [390, 'on a phone, the top of the page in view', false]];
  for (const [width, where, scroll] of cases) {
    await tab.setViewport({width, height: width > 800 ? 900 : 800});
    const times = await tab.evaluate(async (n, scroll) => {
      const field = document.getElementById('fc');
      const frame = document.getElementById('memoria');
      const sheet = () => frame.contentDocument;
      const drawn = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      if (scroll) {
        const table = sheet().querySelector('table.tabla');
        window.scrollTo(0, frame.getBoundingClientRect().top + scrollY + table.getBoundingClientRect().top + 200);
      } else {
        window.scrollTo(0, 0);
      }
      const laidOut = [], painted = [];
      for (let i = 0; i < n; i++) {
        await drawn();
        await drawn();
        const t0 = performance.now();
        field.value = i % 2 ? '21' : '22';
        field.dispatchEvent(new Event('input', {bubbles: true}));
        const rows = sheet().querySelectorAll('table.tabla tbody tr').length;
        if (rows !== 1000 || !sheet().querySelector('svg path.as')) throw new Error(`the sheet has ${rows} rows`);
        void sheet().body.offsetHeight;
        void document.body.offsetHeight;
        laidOut.push(performance.now() - t0);
        await drawn();
        painted.push(performance.now() - t0);
      }
      return {laidOut, painted};
    }, kChanges, scroll);
    report(`change of a field to the table and chart laid out, 1,000 moments, ${where} (${kChanges} changes)`,
      summary(times.laidOut), 50);
    report('  the same to the frame drawn with them', summary(times.painted), 50);
  }
} finally {
  await browser.close();
}
