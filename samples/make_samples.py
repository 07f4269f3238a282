#!/usr/bin/env python3
"""Writes the sample logs of this folder: small Shift-JIS forum logs of our own making, one per host
layout, CR LF line ends. Run it again after changing the texts below."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def nifty_post(number, rno, parent, handle, subject, body):
    second = f"({rno})".ljust(7) + "98/01/23 12:34  " + (parent or "     ") + f" {handle}"
    return [f"{number}/01240 VEL0{number[1:]}  {handle:<8}{subject}", second, *body, ""]


nifty = ["＊＊＊ 会議室 3 番：ログ整理の会 ＊＊＊", ""]
nifty += nifty_post("00100", 3, None, "ひろし", "ログの保存方法", [
    "みなさん、通信ログはどう保存していますか？",
    "私は毎日 search しやすいように日付ごとに分けています。"])
nifty += nifty_post("00101", 3, "00100", "けいこ", "Re: ログの保存方法", [
    "月ごとにまとめています。", "表計算ソフトで一覧も作っています。"])
nifty += nifty_post("00102", 3, "00101", "ひろし", "Re^2: ログの保存方法", [
    "一覧はいいですね。Search の手間が減りそうです。"])
nifty += nifty_post("00103", 3, "00100", "まさお", "Re: ログの保存方法", [
    "圧縮して保存するとディスクが助かります。"])
nifty += nifty_post("00104", 3, None, "よしこ", "はじめまして", [
    "今日から参加します。よろしくお願いします。"])
nifty += nifty_post("00105", 3, "00102", "けいこ", "Re^3: ログの保存方法", [
    "検索は LOGVEN で一発です。"])
nifty += nifty_post("00106", 4, "00104", "たろう", "Re: はじめまして", [
    "こちらこそよろしく。別の会議室からです。"])
write("nifty.log", nifty)

bm = ["BM ボード 記録", ""]
for num, subject, body in [
    ("0001", "00011 古いログを探すコツについての話題", ["キーワードで search するのが早道です。"]),
    ("0002", "00012 短い題", ["この発言の番号行は短いので、ログとあっても結果には出ません。"]),
    ("0003", "00013 今日の天気と週末の予定について", ["晴れたら出かけます。"]),
    ("0004", "00014 ログ検索の道具を比べてみました", ["grep と LOGVEN を試しました。", "どちらも search できます。"]),
]:
    bm += [f"-NUM- {num}", subject, *body, ""]
write("bm.log", bm)

other = ["その他の形式のログ", "00001 新しい掲示板のお知らせ", "来週から新しい掲示板が始まります。", "",
         "00002 ログの整理", "古いログは search して必要な発言だけ残しています。", "",
         "00003 雑談", "最近寒くなりましたね。", "",
         "00004 Search tips", "大文字と小文字は区別されません。ログも同じです。", ""]
write("other.log", other)

twoline = ["2Line 形式の記録です", "ひろし：今日はログの話をしましょう", "まず search の方法から。",
           "けいこ：賛成です", "よろしく", "ok",
           "まさお：雑談ですが", "週末は雨らしいですよ。",
           "よしこ：Search 結果を保存しました", "ファイルに残っています。"]
write("twoline.log", twoline)
