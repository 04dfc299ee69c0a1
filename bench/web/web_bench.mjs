// The browser's figures for `make bench`, in Debian's headless chromium with the page served on
// 127.0.0.1, written as a Google Benchmark program writes its JSON:
// - BM_PageToFirstFrame, first_frame_ms: from opening the game's page to its first drawn title
//   frame (the page's quenzelFirstFrameMs, since the navigation started), the best of a few
//   loads, each in a fresh browser context: nothing cached, nothing stored;
// - BM_PageDownload, download_mb: the bytes one load was sent up to that frame, compressed as a
//   web server sends them (gzip), in MB of 1,048,576 bytes;
// - BM_WebGameSceneCascadeFrame, frame_p95_ms and frame_mean_ms: the game thread's time per frame
//   of the game scene during the two colour bombs' cascade (bench/web/web_cascade.cpp's page).
//
// usage: node bench/web/web_bench.mjs SITE_DIR BENCH_SITE_DIR [--benchmark_out=FILE]
//            [--benchmark_out_format=json]
import fs from 'node:fs';
import path from 'node:path';

import { serveSite, launchChromium, GameLog } from '../../tests/web/browser_support.mjs';

const LOADS = 3;
// The desktop's window, at one pixel a CSS pixel.
const VIEWPORT = { width: 480, height: 800 };
const FIRST_FRAME_TIMEOUT_MS = 30000;
// Two cascades of some fifteen seconds each, with their intros.
const CASCADE_TIMEOUT_MS = 180000;
const BYTES_PER_MB = 1048576;

function parseArguments(argv) {
  const sites = [];
  let out = null;
  for (const word of argv) {
    if (word.startsWith('--benchmark_out=')) {
      out = word.slice('--benchmark_out='.length);
    } else if (word.startsWith('--benchmark_out_format=')) {
      if (word !== '--benchmark_out_format=json') throw new Error(`${word}: only json is written`);
    } else {
      sites.push(word);
    }
  }
  if (sites.length !== 2) {
    throw new Error('usage: node bench/web/web_bench.mjs SITE_DIR BENCH_SITE_DIR ' +
                    '[--benchmark_out=FILE] [--benchmark_out_format=json]');
  }
  return { site: sites[0], benchSite: sites[1], out };
}

function needPage(folder, make) {
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Error(`${path.resolve(folder)}/index.html is missing: run \`${make}\` first`);
  }
}

function failOnProblems(problems, what) {
  if (problems.length > 0) {
    throw new Error(`${what} reported ${problems.length} error(s):\n  ${problems.join('\n  ')}`);
  }
}

// One load of the game's page in a fresh context: milliseconds to the first frame, bytes sent.
async function loadOnce(browser, server) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    const problems = [];
    new GameLog(page, problems);
    server.bytesSent = 0;
    await page.goto(server.url);
    await page.waitForFunction(() => window.quenzelFirstFrameMs !== undefined, null,
                               { timeout: FIRST_FRAME_TIMEOUT_MS });
    const firstFrameMs = await page.evaluate(() => window.quenzelFirstFrameMs);
    const bytes = server.bytesSent;
    failOnProblems(problems, 'the game\'s page');
    return { firstFrameMs, bytes };
  } finally {
    await context.close();
  }
}

async function cascade(browser, server) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    const problems = [];
    const log = new GameLog(page, problems);
    page.on('console', (message) => {
      if (message.text().startsWith('web-bench: ')) console.log(`  ${message.text()}`);
    });
    await page.goto(server.url);
    const line = await log.waitFor((l) => /^web-bench (figures|failed): /.test(l),
                                   CASCADE_TIMEOUT_MS, 'the cascade benchmark\'s figures');
    failOnProblems(problems, 'the cascade benchmark\'s page');
    if (line.startsWith('web-bench failed: ')) throw new Error(line);
    return JSON.parse(line.slice('web-bench figures: '.length));
  } finally {
    await context.close();
  }
}

function benchmark(name, realTimeMs, counters) {
  return { name, run_type: 'iteration', repetitions: 1, repetition_index: 0, threads: 1,
           iterations: 1, real_time: realTimeMs, cpu_time: realTimeMs, time_unit: 'ms',
           ...counters };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  needPage(options.site, 'make web');
  needPage(options.benchSite, 'make web-bench');
  const site = await serveSite(options.site);
  const benchSite = await serveSite(options.benchSite);
  const browser = await launchChromium();
  const benchmarks = [];
  try {
    const loads = [];
    for (let i = 1; i <= LOADS; i++) {
      const load = await loadOnce(browser, site);
      console.log(`load ${i} of ${LOADS}: first title frame at ` +
                  `${load.firstFrameMs.toFixed(0)} ms, ` +
                  `${(load.bytes / BYTES_PER_MB).toFixed(2)} MB sent (gzip)`);
      loads.push(load);
    }
    const firstFrameMs = Math.min(...loads.map((load) => load.firstFrameMs));
    const bytes = Math.max(...loads.map((load) => load.bytes));
    benchmarks.push(benchmark('BM_PageToFirstFrame', firstFrameMs,
                              { first_frame_ms: firstFrameMs, loads: LOADS }));
    benchmarks.push(benchmark('BM_PageDownload', firstFrameMs,
                              { download_mb: bytes / BYTES_PER_MB, download_bytes: bytes }));

    console.log(`the cascade benchmark's page at ${benchSite.url}`);
    const started = performance.now();
    const figures = await cascade(browser, benchSite);
    console.log(`cascades: ${figures.frames} frames, p95 ${figures.frame_p95_ms} ms, ` +
                `mean ${figures.frame_mean_ms} ms`);
    benchmarks.push(benchmark('BM_WebGameSceneCascadeFrame', performance.now() - started, figures));
  } finally {
    await browser.close();
    site.close();
    benchSite.close();
  }
  const report = { context: { date: new Date().toISOString(), executable: 'bench/web/web_bench.mjs',
                              browser: 'chromium, headless, SwiftShader' },
                   benchmarks };
  if (options.out) fs.writeFileSync(options.out, JSON.stringify(report, null, 2) + '\n');
  else console.log(JSON.stringify(report, null, 2));
}

main().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
