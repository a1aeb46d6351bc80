#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every screen's busiest case before and after, side by side in one run on one machine.

    bench/compare/screens_table.py BEFORE_TREE [AFTER_TREE] [--work DIR] [--rows REGEX]
                                   [--repetitions N] [--min-time S] [--jobs N] [--out FILE]

BEFORE_TREE and AFTER_TREE are source trees (AFTER_TREE defaults to this one); neither is written
to. Each is copied (without its build/ and .git) into DIR (default build/compare in the tree this
script is in), and both copies get the same bench/bench_screens.cpp and bench/BenchSupport.h,
AFTER_TREE's, so that both play the same rows with the same touches; each is then configured with
the `bench` preset (the renderer's counting layer) and built the same way. The rows run one at a
time, the before tree's and the after tree's in turn, so that the machine's load falls on both
alike. A row that a tree's play does not reach is marked as skipped for that tree.

The table (markdown) goes to standard output and, with --out, to FILE; it gives for each row the
main-thread CPU per frame with glFinish inside (median over the repetitions of each repetition's
median, and of each repetition's 90th percentile), draws, framebuffer binds, overdraw and the
peak RSS of the process that ran the row, with the machine's load average at the start and end.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
OWN_TREE = os.path.dirname(os.path.dirname(HERE))
SHARED = ['bench/bench_screens.cpp', 'bench/BenchSupport.h']


def copy_tree(src, dst, after):
    if os.path.exists(dst):
        # Keep the build directory (a second run is an incremental build); refresh the sources.
        for name in os.listdir(dst):
            if name != 'build':
                path = os.path.join(dst, name)
                shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
    os.makedirs(dst, exist_ok=True)
    for name in os.listdir(src):
        if name in ('build', '.git', 'out', 'node_modules'):
            continue
        s, d = os.path.join(src, name), os.path.join(dst, name)
        if os.path.isdir(s) and not os.path.islink(s):
            shutil.copytree(s, d, symlinks=True, ignore=shutil.ignore_patterns('build', '.git'))
        else:
            shutil.copy2(s, d)
    for rel in SHARED:
        shutil.copy2(os.path.join(after, rel), os.path.join(dst, rel))


def build(tree, jobs):
    env = dict(os.environ)
    subprocess.run(['cmake', '--preset', 'bench'], cwd=tree, check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(['nice', 'cmake', '--build', '--preset', 'bench', '-j', str(jobs), '--target', 'bench_screens',
                    'salon_resources'], cwd=tree, check=True, env=env, stdout=subprocess.DEVNULL)
    return os.path.join(tree, 'build', 'bench', 'bench', 'bench_screens')


def row_names(program):
    out = subprocess.run([program, '--benchmark_list_tests=true'], check=True, capture_output=True,
                         text=True).stdout
    names = []
    for line in out.split():
        m = re.match(r'BM_Screen/([^/]+)/', line)
        if m and m.group(1) not in names:
            names.append(m.group(1))
    return names


def run_row(program, row, repetitions, min_time):
    cmd = [program, f'--benchmark_filter=^BM_Screen/{re.escape(row)}/', f'--benchmark_repetitions={repetitions}',
           f'--benchmark_min_time={min_time}', '--benchmark_format=json']
    p = subprocess.run(cmd, capture_output=True, text=True)
    try:
        report = json.loads(p.stdout)
    except json.JSONDecodeError:
        return {'skipped': 'no report (exit %d)' % p.returncode}
    runs = [b for b in report.get('benchmarks', []) if b.get('run_type') == 'iteration']
    errors = [b.get('error_message') for b in runs if b.get('error_occurred')]
    if errors or not runs:
        return {'skipped': errors[0] if errors else 'no repetitions'}

    def median(key):
        v = sorted(b[key] for b in runs if key in b)
        return v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2 if v else None

    return {'cpu50': median('mainCpu_p50_ms'), 'cpu90': median('mainCpu_p90_ms'), 'draws': median('draws'),
            'binds': median('fboBinds'), 'overdraw': median('overdraw'),
            'rss': max(b.get('peakRss_MB', 0) for b in runs), 'reps': len(runs),
            'roundEnded': any(b.get('roundEnded') for b in runs)}


def fmt(v, digits=2):
    return '—' if v is None else f'{v:.{digits}f}'


def table(rows, before, after, loads, args):
    lines = [
        '| Screen at its busiest (play) | CPU before, median (p90) | CPU after, median (p90) | Draws b → a | '
        'FBO binds b → a | Overdraw b → a | Peak RSS MB b → a |',
        '|---|---|---|---|---|---|---|',
    ]
    for row in rows:
        b, a = before.get(row, {}), after.get(row, {})

        def cpu(r):
            if 'skipped' in r:
                return 'not reached'
            return f"{fmt(r.get('cpu50'))} ({fmt(r.get('cpu90'))})" + (' *' if r.get('roundEnded') else '')

        def pair(key, digits):
            return f"{fmt(b.get(key), digits) if 'skipped' not in b else '—'} → " \
                   f"{fmt(a.get(key), digits) if 'skipped' not in a else '—'}"

        lines.append(f'| {row} | {cpu(b)} | {cpu(a)} | {pair("draws", 0)} | {pair("binds", 0)} | '
                     f'{pair("overdraw", 2)} | {pair("rss", 0)} |')
    lines.append('')
    lines.append(f'Before: {args.before}; after: {args.after}. {args.repetitions} repetitions of at least '
                 f'{args.min_time} s per row, the two trees\' rows in turn; load average {loads[0]:.0f} at the '
                 f'start, {loads[1]:.0f} at the end, on {os.cpu_count()} cores. '
                 'CPU in ms per frame (main thread, glFinish inside); * = the round ended inside a repetition.')
    skipped = [(row, side, r['skipped']) for row in rows for side, r in (('before', before.get(row, {})),
                                                                          ('after', after.get(row, {})))
               if 'skipped' in r]
    for row, side, why in skipped:
        lines.append(f'- {row} ({side}): {why}')
    return '\n'.join(lines) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('before')
    ap.add_argument('after', nargs='?', default=OWN_TREE)
    ap.add_argument('--work')
    ap.add_argument('--rows', help='only the rows whose name matches this regular expression')
    ap.add_argument('--repetitions', type=int, default=5)
    ap.add_argument('--min-time', type=float, default=1.0)
    ap.add_argument('--jobs', type=int, default=6)
    ap.add_argument('--out')
    args = ap.parse_args()
    args.before, args.after = os.path.abspath(args.before), os.path.abspath(args.after)
    work = os.path.abspath(args.work or os.path.join(OWN_TREE, 'build', 'compare'))
    programs = {}
    for side, src in (('before', args.before), ('after', args.after)):
        dst = os.path.join(work, side)
        print(f'screens_table: copying and building {src} in {dst}', file=sys.stderr)
        copy_tree(src, dst, args.after)
        programs[side] = build(dst, args.jobs)
    rows = row_names(programs['after'])
    if args.rows:
        rows = [r for r in rows if re.search(args.rows, r)]
    loads = [os.getloadavg()[0]]
    results = {'before': {}, 'after': {}}
    for row in rows:
        for side in ('before', 'after'):
            t0 = time.time()
            results[side][row] = run_row(programs[side], row, args.repetitions, args.min_time)
            print(f'screens_table: {row} {side}: {results[side][row]} ({time.time() - t0:.0f} s)', file=sys.stderr)
    loads.append(os.getloadavg()[0])
    text = table(rows, results['before'], results['after'], loads, args)
    sys.stdout.write(text)
    if args.out:
        with open(args.out, 'w') as f:
            f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
