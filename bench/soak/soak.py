#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A long headless run of the game, played through `salon --script -`, that samples the process's
resident memory (VmRSS) and its peak so far (VmHWM) every 10 s.

    bench/soak/soak.py SALON stations|games MINUTES OUT.csv [--resources DIR] [--frame WxH]

stations: the hall's stations one after another, each with its tool or item carried over the
          face in three strokes, then back to the hall.
games:    the eight mini-games in turn from the title's practice picker, each round played with
          random touches (and tilts) until it ends by itself, then its game-over picture's OK and
          the result dialog's Done, back to the picker. A round that is still running after
          ROUND_LIMIT seconds of game time is left through the pause screen's quit (and counted).

OUT.csv gets one line per sample (seconds, rss_mb, peak_mb, loops, screen); a summary is printed
at the end and written to OUT.csv.summary: the peak after the first full tour of the stations (or
games), the peak at the end, their difference in per cent, and how the rounds ended.
"""
import argparse
import json
import os
import random
import select
import shutil
import subprocess
import sys
import time

ROUND_LIMIT = 240  # seconds of game time; no round of the eight lasts this long when played
SAMPLE_EVERY = 10  # seconds of wall time

HALL = 'wait 1\ntap 227 373\nwait 1\ntap 198 880\nwait 1\ntap 750 1200\nwait 1\n'
# (station button x, y in the hall; the touches that choose the tool; the stroke's two ends)
STATIONS = [
    (245, 230, 'tap 80 950\nwait 1\n', (300, 500), (540, 500)),  # wax: soap
    (245, 230, 'tap 80 820\nwait 1\n', (417, 250), (417, 800)),  # wax: knife
    (720, 230, 'tap 100 950\nwait 1\n', (250, 900), (650, 900)),  # eye: tweezers
    (720, 230, 'tap 720 1100\nwait 1\ntap 100 770\nwait 1\n', (200, 560), (640, 560)),  # eye: liner
    (400, 230, 'tap 100 900\nwait 1\ntap 100 80\nwait 1\ntap 435 850\nwait 1\ntap 100 900\nwait 1\n',
     (330, 560), (470, 720)),  # nails: polish in the close-up
    (245, 80, 'tap 100 950\nwait 1\n', (100, 620), (500, 620)),  # spa: pack
    (90, 230, 'tap 720 800\nwait 1\n', (100, 585), (480, 585)),  # lipstick: light
    (90, 80, 'tap 100 770\nwait 1\n', (330, 760), (670, 760)),  # hair: dye
    (555, 230, 'tap 100 950\nwait 1\n', (100, 80), (400, 600)),  # dress: an item on
    (90, 370, 'tap 100 780\nwait 1\n', (100, 80), (400, 600)),  # furnishing: a sofa
]
# The strip item each station's stroke starts from (the hair station's first dye sits further in).
STRIP_ITEM = {(90, 80): (300, 80)}


class Game:
    def __init__(self, args):
        self.args = args
        data = args.out + '.data'
        shutil.rmtree(data, ignore_errors=True)
        cmd = [args.salon, '--headless', '--frame', args.frame, '--data-dir', data, '--seed', '7', '--mute',
               '--script', '-']
        if args.resources:
            cmd += ['--resources', args.resources]
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, bufsize=1)
        self.t0 = time.time()
        self.last_sample = 0.0
        self.loops = 0
        self.log = open(args.out, 'w')
        self.log.write('seconds,rss_mb,peak_mb,loops,screen\n')
        self.first_tour_peak = None
        self.endings = {}

    def send(self, s):
        self.p.stdin.write(s if s.endswith('\n') else s + '\n')
        self.p.stdin.flush()

    def state(self):
        self.send('state')
        # Frames are slow on a loaded machine; a program that says nothing for 10 min is stuck.
        ready, _, _ = select.select([self.p.stdout], [], [], 600)
        line = self.p.stdout.readline() if ready else ''
        if not line:
            raise RuntimeError('salon stopped answering' if ready else 'salon stalled for 10 minutes')
        return json.loads(line)

    def screen(self):
        st = self.state()
        return st, (st['scenes'][-1] if st.get('scenes') else None)

    def memory(self):
        v = {}
        with open(f'/proc/{self.p.pid}/status') as f:
            for line in f:
                if line.startswith(('VmRSS', 'VmHWM')):
                    v[line.split(':')[0]] = int(line.split()[1]) / 1024
        return v.get('VmRSS', 0.0), v.get('VmHWM', 0.0)

    def sample(self, screen, force=False):
        if force or time.time() - self.last_sample >= SAMPLE_EVERY:
            rss, peak = self.memory()
            self.log.write(f'{time.time() - self.t0:.0f},{rss:.1f},{peak:.1f},{self.loops},{screen}\n')
            self.log.flush()
            self.last_sample = time.time()
            return peak
        return None

    def home(self, to):
        """Back until the title, then into the hall (stations) or the practice picker (games)."""
        for _ in range(10):
            st, cls = self.screen()
            if cls == 'StartScreen':
                break
            if cls and cls.startswith('MG') and st['screen'].get('phase') in ('starting', 'playing'):
                self.quit_round(st)
            else:
                self.send('back\nwait 1')
        self.send(HALL if to == 'stations' else 'wait 1\ntap 204 1159\nwait 1\n')

    def quit_round(self, st):
        # The pause button, then the pause screen's quit (its third button, in its state).
        pause = st['screen']['pauseButton']
        self.send(f"tap {pause['x']:.0f} {pause['y']:.0f}\nwait 1")
        st, cls = self.screen()
        quit_at = st['screen'].get('quitButton') if cls == 'MiniGamePauseScreen' else None
        if quit_at:
            self.send(f"tap {quit_at['x']:.0f} {quit_at['y']:.0f}\nwait 1")
        else:
            self.send('back\nwait 1')


def path(a, b, n=20):
    s = f'press {a[0]} {a[1]}\n'
    for k in range(1, n + 1):
        s += f'move {a[0] + (b[0] - a[0]) * k // n} {a[1] + (b[1] - a[1]) * k // n}\n'
    return s


def station_visit(g, rng):
    x, y, tool, a, b = STATIONS[g.loops % len(STATIONS)]
    g.send(f'tap {x} {y}\nwait 1\n' + tool)
    item = STRIP_ITEM.get((x, y), (100, 80))
    for _ in range(3):
        g.send(path(item, a) + path(a, b, 60) + f'release {b[0]} {b[1]}\nwait 1\n')
    _, cls = g.screen()
    g.sample(cls)
    g.send('back\nwait 1')
    _, cls = g.screen()
    if cls != 'HallScreen':
        g.home('stations')
    return g.loops % len(STATIONS) == len(STATIONS) - 1


def play_touches(rng):
    """A second of a player's touches: taps, a short drag and a tilt, anywhere on the play area."""
    x, y = rng.randrange(60, 740), rng.randrange(100, 1000)
    return (f'tap {rng.randrange(60, 740)} {rng.randrange(100, 1000)}\nframes 10\n'
            f'drag {x} {y} {rng.randrange(60, 740)} {rng.randrange(100, 1000)} 0.3\n'
            f'tilt {rng.choice([-0.6, -0.2, 0, 0.2, 0.6])}\nframes 20\n')


def game_round(g, rng):
    k = g.loops % 8 + 1
    st, cls = g.screen()
    if cls != 'MiniGameScreen':
        g.home('games')
        st, cls = g.screen()
    buttons = {b['number']: b for b in st['screen'].get('buttons', [])}
    if k not in buttons:
        g.home('games')
        return False
    if buttons[k]['y'] < 200:  # below the picker's window: scroll it up first
        g.send('drag 400 400 400 900 0.5\nwait 1')
        st, _ = g.screen()
        buttons = {b['number']: b for b in st['screen'].get('buttons', [])}
    g.send(f"tap {buttons[k]['x']:.0f} {buttons[k]['y']:.0f}\nwait 1")
    st, cls = g.screen()
    play = st['screen'].get('playButton') if cls == 'MiniGameTipScreen' else None
    if not play:
        g.home('games')
        return False
    g.send(f"tap {play['x']:.0f} {play['y']:.0f}\nwait 1")
    game_time, ending = 0.0, 'left through quit'
    while game_time < ROUND_LIMIT:
        st, cls = g.screen()
        g.sample(cls)
        s = st['screen']
        if not (cls or '').startswith('MG'):
            ending = 'left the round unasked'
            break
        if s.get('phase') == 'over':
            # The game-over picture and the result dialog refuse touches in their first 400 ms.
            ok = s['okButton']
            g.send(f"wait 0.5\ntap {ok['x']:.0f} {ok['y']:.0f}\nwait 0.6")
            st, cls = g.screen()
            done = st['screen'].get('doneButton')
            if st['screen'].get('phase') == 'result' and done:
                g.send(f"tap {done['x']:.0f} {done['y']:.0f}\nwait 1")
                ending = 'played to its end'
            else:
                ending = 'result dialog did not come'
            break
        g.send(play_touches(rng))
        game_time += 1.0 + 0.3
    else:
        st, cls = g.screen()
        if (cls or '').startswith('MG'):
            g.quit_round(st)
    name = f'{k}:{ending}'
    g.endings[name] = g.endings.get(name, 0) + 1
    _, cls = g.screen()
    if cls != 'MiniGameScreen':
        g.home('games')
    return k == 8


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('salon')
    ap.add_argument('mode', choices=['stations', 'games'])
    ap.add_argument('minutes', type=float)
    ap.add_argument('out')
    ap.add_argument('--resources')
    ap.add_argument('--frame', default='800x1280')
    args = ap.parse_args()
    g = Game(args)
    rng = random.Random(7)
    g.home(args.mode)
    visit = station_visit if args.mode == 'stations' else game_round
    while time.time() - g.t0 < args.minutes * 60:
        tour_done = visit(g, rng)
        g.loops += 1
        peak = g.sample('', force=tour_done)
        if tour_done and g.first_tour_peak is None:
            g.first_tour_peak = peak
    g.send('wait 0.1')
    end_peak = g.sample('end', force=True)
    g.p.stdin.close()
    g.p.wait(timeout=120)
    g.log.close()
    first = g.first_tour_peak or end_peak
    summary = {
        'mode': args.mode, 'minutes': round((time.time() - g.t0) / 60, 1), 'loops': g.loops,
        'peak_after_first_tour_mb': round(first, 1), 'peak_at_end_mb': round(end_peak, 1),
        'growth_percent': round((end_peak - first) / first * 100, 2) if first else None,
        'exit_status': g.p.returncode, 'rounds': g.endings,
    }
    text = json.dumps(summary)
    print(text)
    with open(args.out + '.summary', 'w') as f:
        f.write(text + '\n')
    return 0 if g.p.returncode == 0 else 1


if __name__ == '__main__':
    sys.exit(main())
