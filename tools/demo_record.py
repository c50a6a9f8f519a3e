#!/usr/bin/env python3
"""Writes into FOLDER the record, the backup and the team names of an evening's game broken off
after question 23, every bus one stop before the goal, for the screenshot of the results:
restored, the game continues the record, and the four teams then finish in the order C, A, D, B.
    python3 tools/demo_record.py FOLDER"""
import datetime
import sys
from pathlib import Path

NAMES = ["赤組", "黄組", "緑組", "青組"]
QUESTIONS = 23
# Each team's stop after its correct answers: question -> stop.
CLIMBS = [
    {2: 9, 7: 41, 9: 58, 12: 77, 16: 108, 18: 119},
    {1: 6, 4: 17, 8: 30, 11: 44, 19: 80, 21: 101, 23: 119},
    {3: 10, 6: 31, 10: 52, 13: 90, 15: 119},
    {5: 15, 14: 47, 17: 70, 20: 92, 22: 119},
]
GOLD = [3, 1, 5, 2]
COLUMNS = ["位置", "休み", "状態", "金貨", "順位", "ゴール順"]


def ranks(stops):
    scores = [stop * 100 + gold for stop, gold in zip(stops, GOLD)]
    return [1 + sum(other > score for other in scores) for score in scores]


def line(time, question, event, team, details, stops):
    fields = [time.strftime("%Y-%m-%d %H:%M:%S"), str(question), event, team, details]
    for stop, gold, rank in zip(stops, GOLD, ranks(stops)):
        fields += [str(stop), "0", "", str(gold), str(rank), ""]
    return ",".join(fields) + "\r\n"


def main():
    folder = Path(sys.argv[1])
    start = datetime.datetime(2026, 12, 20, 19, 0)
    stops = [0, 0, 0, 0]
    lines = [line(start, 1, "開始", "", "新しいゲーム", stops)]
    for question in range(1, QUESTIONS + 1):
        time = start + datetime.timedelta(seconds=90 * question)
        movers = [team for team in range(4) if question in CLIMBS[team]]
        if not movers:
            lines.append(line(time, question, "スルー", "", "", stops))
        for team in movers:
            before = stops[team]
            stops[team] = CLIMBS[team][question]
            details = f"サイコロ {stops[team] - before}（10面）: {before}→{stops[team]}"
            lines.append(line(time, question, "正解", NAMES[team], details, stops))
        if question % 10 == 0:
            lines.append(line(time, question, "セット終了", "", "セット終了「ドライバー交代です」",
                              stops))
    header = ["時刻", "問題", "出来事", "チーム", "内容"]
    header += [f"{name} {column}" for name in NAMES for column in COLUMNS]
    record = "\ufeff" + ",".join(header) + "\r\n" + "".join(lines)
    (folder / "zentorra-2026-12-20-1900.csv").write_bytes(record.encode("utf-8"))
    backup = f"{QUESTIONS}\r\n" + "".join(f"{stop},0,{gold},0\r\n" for stop, gold in zip(stops, GOLD))
    (folder / "_ztbak.tmp").write_bytes(backup.encode("ascii"))
    (folder / "teams.csv").write_bytes(("\r\n".join(NAMES) + "\r\n").encode("utf-8"))


main()
