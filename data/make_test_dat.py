#!/usr/bin/env python3
"""Writes test.dat, the sample book that opens when the user types "test".

The file is a month file (February, exactly 29 transactions) followed by the
year file of that year (January and February kept). Every total in it is
computed here from the transactions and January's figures, so the file stays
consistent when a row is changed:

  - catTotal(2, s) is the sum of February's rows in slot s, classTotal the
    part of it per class; a control code's total is the sum of its
    subsidiaries' (control codes take no rows);
  - monthBegBal(2) = monthBegBal(1) + January deposits - January payments;
  - the balance = monthBegBal(2) + February deposits - February payments.

Run it from anywhere; it writes test.dat beside itself:
    python3 data/make_test_dat.py
"""

from decimal import Decimal
from pathlib import Path

ACCOUNT = ("Tom & Ellen Parker", "Riverside Savings Bank", "0417-228531")
CAPACITY = 150
MONTH_SEQ = 2          # February is the second month kept this year
YEAR_RESERVED = 1      # the book was started in January

# Payment codes from slot 1: (code, name, control code or None).
PAYMENTS = [
    ("hou", "Housing", None),
    ("uti", "Utilities", None),
    ("ele", "Electricity", "uti"),
    ("ngas", "Natural Gas", "uti"),
    ("wat", "Water & Sewer", "uti"),
    ("tel", "Telephone", None),
    ("ins", "Insurance", None),
    ("sav", "Savings", None),
    ("cha", "Charge Accts", None),
    ("cas", "Cash", None),
    ("gro", "Groceries", None),
    ("aut", "Automobile", None),
    ("gas", "Gasoline", "aut"),
    ("ser", "Service/Repair", "aut"),
    ("pmt", "Payments", "aut"),
    ("ent", "Entertainment", None),
    ("res", "Restaurant", None),
    ("clo", "Clothing", None),
    ("don", "Donation", None),
    ("med", "Medical", None),
    ("equ", "Equipment", None),
    ("mis", "Miscellaneous", None),
]
# Deposit codes from slot 42.
DEPOSITS = [
    ("sal", "Salary", None),
    ("sal2", "Salary - Ellen", None),
    ("int", "Interest", None),
    ("rent", "Rental Income", None),
    ("oth", "Other", None),
]
# Class codes from slot 51.
CLASSES = ["rental", "scouts", "office"]

# February, in the order entered:
# (day, code, class, payee, check number, amount, memo)
FEBRUARY = [
    (1, "sal", "", "Acme Tool & Die", "", "2150.00", "Pay period ending 1/31"),
    (1, "hou", "", "Valley Mortgage Co.", "1201", "1185.40", "Feb mortgage"),
    (1, "rent", "rental", "Rent - Apt B", "", "650.00", "J. Moreno, Feb rent"),
    (2, "gro", "", "Safeway", "1202", "86.27", ""),
    (3, "ele", "", "Puget Sound Energy", "1203", "112.58", "Acct 4410-2291"),
    (3, "ngas", "", "Cascade Natural Gas", "1204", "74.35", ""),
    (4, "tel", "office", "Qwest", "1205", "58.12", "Office line"),
    (5, "gas", "", "Chevron", "1206", "31.40", ""),
    (6, "ins", "rental", "Farmers Insurance", "1207", "38.50", "Landlord policy"),
    (7, "gro", "", "Fred Meyer", "1208", "112.09", ""),
    (8, "cas", "", "Cash", "1209", "60.00", ""),
    (9, "res", "", "Olive Garden", "1210", "47.83", "Ellen's birthday"),
    (10, "wat", "rental", "City of Kent Utilities", "1211", "41.20", "Apt B water"),
    (11, "med", "", "Dr. Alan Whitfield", "1212", "25.00", "Co-pay"),
    (12, "oth", "scouts", "Troop 214 camp fees", "", "120.00", "Six scouts @ 20.00"),
    (13, "equ", "office", "Office Depot", "1213", "64.99", "Printer ink"),
    (14, "ser", "", "Jiffy Lube", "1214", "39.95", "Oil change 62,400 mi"),
    (15, "sal", "", "Acme Tool & Die", "", "2150.00", "Pay period ending 2/15"),
    (15, "sal2", "", "Kent School District", "", "1380.50", ""),
    (15, "sav", "", "Riverside Credit Union", "1215", "200.00", "Transfer to savings"),
    (16, "mis", "scouts", "Camp Parsons", "1216", "135.00", "Spring campout"),
    (17, "hou", "rental", "Ace Hardware", "1217", "42.16", "Apt B faucet"),
    (18, "clo", "", "J.C. Penney", "1218", "54.38", ""),
    (19, "pmt", "", "Ford Motor Credit", "1219", "289.64", "Loan 7731, 27 of 48"),
    (20, "cha", "", "Visa", "1220", "150.00", ""),
    (21, "gro", "", "Safeway", "1221", "93.71", ""),
    (22, "don", "", "St. Mark's Church", "1222", "40.00", ""),
    (25, "gas", "", "Arco", "1223", "28.75", ""),
    (28, "int", "", "Interest", "", "3.17", "Feb interest"),
]

JANUARY_BEGIN = "3412.86"
# January's totals of the ordinary and subsidiary codes (control codes are
# summed from their subsidiaries), and the part of them per class.
JANUARY = {
    "hou": "1185.40", "ele": "128.44", "ngas": "96.12", "wat": "41.20",
    "tel": "57.88", "ins": "412.00", "sav": "200.00", "cha": "325.17",
    "cas": "120.00", "gro": "402.55", "gas": "88.30", "pmt": "289.64",
    "ent": "36.00", "res": "64.20", "don": "40.00", "mis": "24.99",
    "sal": "4300.00", "sal2": "1380.50", "int": "2.94", "rent": "650.00",
}
JANUARY_CLASSES = {
    ("wat", "rental"): "41.20", ("ins", "rental"): "38.50",
    ("rent", "rental"): "650.00", ("tel", "office"): "57.88",
    ("mis", "scouts"): "24.99",
}


def money(text):
    """Ten-thousandths of a decimal text."""
    return int(Decimal(text) * 10000)


def money_field(raw):
    """A currency field: no point for whole values, no leading zero below 1."""
    sign = "-" if raw < 0 else ""
    units, frac = divmod(abs(raw), 10000)
    text = str(units) if units else ""
    if frac:
        text += "." + f"{frac:04d}".rstrip("0")
    return sign + (text or "0")


def text_field(text):
    assert '"' not in text
    return '"' + text + '"'


def main():
    slot = {}
    parent = {}
    codes = {}  # slot -> (code, mark, name)
    for i, (code, name, ctl) in enumerate(PAYMENTS, start=1):
        slot[code] = i
    for i, (code, name, ctl) in enumerate(DEPOSITS, start=42):
        slot[code] = i
    for code, name, ctl in PAYMENTS + DEPOSITS:
        s = slot[code]
        mark = ""
        if ctl:
            mark = " " + str(slot[ctl])
        elif any(c == code for _, _, c in PAYMENTS + DEPOSITS):
            mark = "C"
        codes[s] = (code, mark, name)
        parent[s] = slot[ctl] if ctl else 0
    controls = [s for s, (_, mark, _) in codes.items() if mark == "C"]
    class_slot = {c: 51 + i for i, c in enumerate(CLASSES)}
    end_slot = len(PAYMENTS) + 1

    cat = {m: {s: 0 for s in range(1, 50)} for m in (1, 2)}
    cls = {m: {(k, s): 0 for k in range(1, len(CLASSES) + 1) for s in range(1, 50)} for m in (1, 2)}

    for code, amount in JANUARY.items():
        cat[1][slot[code]] += money(amount)
    for (code, c), amount in JANUARY_CLASSES.items():
        cls[1][(class_slot[c] - 50, slot[code])] += money(amount)

    rows = []
    last_check = 0
    for day, code, c, payee, check, amount, memo in FEBRUARY:
        s = slot[code]
        assert s not in controls, "control codes take no transactions"
        assert len(payee) <= 23 and len(memo) <= 25
        raw = money(amount)
        payment = raw if s <= 40 else 0
        deposit = raw if s >= 42 else 0
        assert (check == "") == (s >= 42), "payments carry a check number, deposits none"
        if check:
            last_check = max(last_check, int(check))
        cat[2][s] += raw
        if c:
            cls[2][(class_slot[c] - 50, s)] += raw
        rows.append((day, s, class_slot[c] if c else 0, payee, check, payment, deposit, memo))
    assert len(rows) == 29

    for m in (1, 2):
        for s in controls:
            cat[m][s] = sum(cat[m][t] for t in parent if parent[t] == s)

    def flows(m):
        pay = sum(cat[m][s] for s in range(1, 41) if s not in controls)
        dep = sum(cat[m][s] for s in range(42, 50))
        return dep - pay

    beg = [0] * 13
    beg[1] = money(JANUARY_BEGIN)
    beg[2] = beg[1] + flows(1)
    balance = beg[2] + flows(2)

    lines = [",".join([str(CAPACITY), str(MONTH_SEQ), str(last_check)] + [text_field(t) for t in ACCOUNT])]
    for day, s, k, payee, check, payment, deposit, memo in rows:
        lines.append(",".join([str(day), str(s), str(k), text_field(payee), text_field(check),
                               money_field(payment), money_field(deposit), text_field(memo)]))
    # Year file: header, codes, beginning balances, totals, class blocks.
    lines.append(",".join([money_field(balance), "2", str(len(CLASSES)), str(YEAR_RESERVED), ""]))
    for s in range(1, end_slot):
        lines.append(",".join(text_field(t) for t in codes[s]))
    lines.append(",".join(text_field(t) for t in ("end", "", "")))
    for s in range(42, 50):
        if s in codes:
            entry = codes[s]
        elif s == 42 + len(DEPOSITS):
            entry = ("end2", "", "")
        else:
            entry = ("", "", "")
        lines.append(",".join(text_field(t) for t in entry))
    lines.append(text_field("end2" if len(DEPOSITS) == 8 else ""))
    for c in CLASSES:
        lines.append(text_field(c))
    lines.append(text_field("end3"))
    for m in range(1, 13):
        lines.append(money_field(beg[m]))
    for m in (1, 2):
        for s in list(range(1, end_slot)) + list(range(42, 50)):
            lines.append(money_field(cat[m][s]))
    for m in (1, 2):
        for s in range(1, 50):
            values = [cls[m][(k, s)] for k in range(1, len(CLASSES) + 1)]
            if any(values):
                lines.append(f"{s},{m}")
                lines.extend(money_field(v) for v in values)

    out = Path(__file__).with_name("test.dat")
    out.write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))
    print(f"{out}: {len(rows)} rows, balance {money_field(balance)}")


if __name__ == "__main__":
    main()
