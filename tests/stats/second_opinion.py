#!/usr/bin/env python3
# A second opinion on the item analysis, independent of the C++ code: it makes a journal of 300 tests on a base of
# 24 questions (fixed seed) and computes the figures straight from the definitions over the raw rows, with Python's
# statistics module (exact sums of squares). It was run once; its two outputs are kept beside it and read by
# second_opinion_test.cpp:
#   python3 tests/stats/second_opinion.py tests/stats/generated_journal.csv tests/stats/generated_figures.csv
import math, random, statistics as st, struct, sys

ORDERS = {3: [(1, 2, 3), (1, 3, 2), (2, 1, 3), (2, 3, 1), (3, 1, 2), (3, 2, 1)],
          4: [(1, 2, 3, 4), (1, 2, 4, 3), (1, 3, 4, 2), (1, 3, 2, 4), (1, 4, 3, 2), (1, 4, 2, 3),
              (2, 1, 3, 4), (2, 1, 4, 3), (2, 3, 4, 1), (2, 3, 1, 4), (2, 4, 3, 1), (2, 4, 1, 3),
              (3, 1, 2, 4), (3, 1, 4, 2), (3, 2, 1, 4), (3, 2, 4, 1), (3, 4, 1, 2), (3, 4, 2, 1),
              (4, 3, 1, 2), (4, 3, 2, 1), (4, 2, 1, 3), (4, 2, 3, 1), (4, 1, 2, 3), (4, 1, 3, 2)]}


def f32(v):
    return struct.unpack('f', struct.pack('f', v))[0]


def score(order, right, marked):
    # The program's rule in 32-bit floats: 1 when exactly the right answers are marked, 0 when none of them is,
    # else plus the weight per slot marked and right, minus it per slot marked or right but not both.
    if marked == right:
        return 1.0
    if not marked & right:
        return 0.0
    involved = [a for a in order if a in marked or a in right]
    weight = f32({2: 0.5, 3: 0.33, 4: 0.25, 5: 0.2}[len(involved)])
    s = 0.0
    for a in involved:
        s = f32(s + weight if a in marked and a in right else s - weight)
    return max(s, 0.0)


def make_journal(path):
    rnd = random.Random(20260301)
    base = []
    for q in range(1, 25):
        count = 3 + q % 2
        right = {1 + q % count} | ({1 + (q + 1) % count} if q % 5 == 0 else set())
        base.append((f'q{q:02}', q, count, right, rnd.gauss(0, 1.2)))
    base[2] = base[2][:4] + (-4.0,)   # q03 nearly everybody knows
    base[4] = base[4][:4] + (3.5,)    # q05 nearly nobody
    rows = []
    for test in range(1, 301):
        ability = rnd.gauss(1, 1.6)
        asked = []
        for key, number, count, right, difficulty in rnd.sample(base, 10):
            row = rnd.randrange(len(ORDERS[count])) + 1
            order = ORDERS[count][row - 1]
            knows = rnd.random() < 1 / (1 + math.exp(difficulty - ability))
            wrong = sorted(set(order) - right)
            if key == 'q07' and ability > 2:
                marked = {wrong[0]}             # the strong choose a "wrong" answer: a wrong key
            elif knows:
                marked = set(right) if rnd.random() < 0.8 else right | {rnd.choice(wrong)}
            else:
                marked = {rnd.choice(wrong)} if rnd.random() < 0.85 else {max(right), rnd.choice(wrong)}
            slots = ','.join(str(s) for s in range(1, count + 1) if order[s - 1] in marked)
            asked.append([test, len(asked) + 1, key, number, count, row, slots, score(order, right, marked)])
        passed = sum(a[-1] for a in asked) >= 7.5
        rows += [a + [int(passed)] for a in asked]
    with open(path, 'w') as f:
        f.write('test;position;key;number;answer_count;order_row;marked_slots;score;passed\n')
        for r in rows:
            f.write(';'.join(map(str, r[:7])) + f';{r[7]!r};{r[8]}\n')
    return rows


def figure(compute):
    try:
        return repr(compute())
    except (st.StatisticsError, ZeroDivisionError):
        return ''


def figures(rows, path):
    tests = {}
    for r in rows:
        tests.setdefault(r[0], []).append(r)
    out = []
    by_question = {}
    for positions in tests.values():
        t = sum(p[7] for p in positions)
        for p in positions:
            order = ORDERS[p[4]][p[5] - 1]
            marked = {order[int(s) - 1] for s in p[6].split(',') if s}
            by_question.setdefault(p[2], []).append((p[7], t - p[7], marked, p[4]))
    for key in sorted(by_question):
        obs = by_question[key]
        x, r = [o[0] for o in obs], [o[1] for o in obs]
        covmax = sum((a - st.mean(x)) * (b - st.mean(r)) for a, b in zip(sorted(x), sorted(r))) / (len(x) - 1)
        out.append(['question', key, len(x), repr(100 * st.mean(x)), repr(100 * st.stdev(x)),
                    figure(lambda: 100 * st.correlation(x, r)), figure(lambda: 100 * st.covariance(x, r) / covmax)])
        for a in range(1, max(o[3] for o in obs) + 1):
            m = [1.0 if a in o[2] else 0.0 for o in obs]
            out.append(['answer', key, a, int(sum(m)), repr(100 * sum(m) / len(m)),
                        figure(lambda: 100 * st.correlation(m, r))])
    totals = [sum(p[7] for p in ps) for ps in tests.values()]
    by_position = [[ps[k][7] for ps in tests.values()] for k in range(10)]
    alpha = 10 / 9 * (1 - sum(st.variance(v) for v in by_position) / st.variance(totals))
    passed = [ps[0][8] for ps in tests.values()]
    out.append(['test', len(totals), repr(st.mean(totals)), repr(st.stdev(totals)),
                repr(100 * sum(passed) / len(passed)), repr(alpha)])
    with open(path, 'w') as f:
        f.writelines(';'.join(map(str, o)) + '\n' for o in out)


figures(make_journal(sys.argv[1]), sys.argv[2])
