#!/usr/bin/env python3
"""Seeds a data folder with a signed-in user and a published survey with N responses,
for screenshots and timing of the real program.

usage: seed_forms.py DATA_DIR [--responses 40] [--view builder|preview|responses|analytics] [--dark]
then:  QT_QPA_PLATFORM=offscreen nimbeo --data-dir DATA_DIR --route /forms/survey --screenshot out.png
       (the public page: --route /f/0123456789abcdef0123456789abcdef)
"""
import argparse
import datetime
import json
import os
import random
import sqlite3
import uuid

TOKEN = "0123456789abcdef0123456789abcdef"


def iso(dt):
    return dt.strftime("%Y-%m-%dT%H:%M:%S.000Z")


def options(labels):
    return [{"id": str(uuid.uuid4()), "label": label} for label in labels]


def field(order, type_, label, required=False, **extra):
    base = {"id": "f%d" % order, "type": type_, "label": label, "required": required, "options": [], "conditions": [],
            "order": order, "scaleMin": 1, "scaleMax": 5, "matrixRows": []}
    base.update(extra)
    return base


def survey(count):
    rnd = random.Random(3)
    now = datetime.datetime.now(datetime.timezone.utc)
    fields = [
        field(0, "short_text", "Votre nom", True, placeholder="Prénom et nom"),
        field(1, "rating", "Note globale", True, max=5, description="De 1 (décevant) à 5 (excellent)"),
        field(2, "radio", "Recommanderiez-vous nos services ?", True,
              options=options(["Certainement", "Probablement", "Peu probable", "Non"])),
        field(3, "checkbox", "Points à améliorer", options=options(["Qualité du service", "Délais", "Communication", "Prix", "Support client"])),
        field(4, "scale", "Facilité d'utilisation", max=5, scaleMinLabel="Très difficile", scaleMaxLabel="Très facile"),
        field(5, "long_text", "Commentaires libres", placeholder="Partagez votre expérience..."),
    ]
    form = {"id": "survey", "title": "Enquête de satisfaction 2027", "description": "Dites-nous ce que vous pensez de nos services : deux minutes suffisent.",
            "fields": fields, "theme": {"primaryColor": "#8b5cf6", "showProgressBar": True}, "settings": {}, "published": True,
            "shareToken": TOKEN, "createdAt": iso(now), "updatedAt": iso(now), "multiPage": False, "quizMode": False,
            "versions": [], "lastModifiedBy": "Demo"}
    other = dict(form, id="contact", title="Formulaire de contact", shareToken="f" * 32, published=False, fields=fields[:2], description="")
    responses = []
    for i in range(count):
        at = now - datetime.timedelta(hours=i * 5)
        data = {"f0": ["Alice", "Karim", "Sophie", "Lucas", "Inès"][i % 5] + " " + ["Martin", "Benali", "Durand"][i % 3],
                "f1": str(rnd.choice([3, 4, 4, 5, 5, 5, 2])),
                "f2": rnd.choice(["Certainement", "Certainement", "Probablement", "Peu probable", "Non"]),
                "f3": rnd.sample(["Qualité du service", "Délais", "Communication", "Prix", "Support client"], rnd.randrange(0, 3)),
                "f4": str(rnd.randrange(2, 6))}
        if i % 3 == 0:
            data["f5"] = "Très bonne expérience, merci !"
        responses.append({"id": str(uuid.uuid4()), "formId": "survey", "data": data, "submittedAt": iso(at)})
    return {"forms": [form, other], "folders": [{"id": "d1", "name": "Clients", "color": "#8b5cf6", "createdAt": iso(now)}],
            "responses": list(reversed(responses))}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("data_dir")
    parser.add_argument("--responses", type=int, default=40)
    parser.add_argument("--view", default="builder")
    parser.add_argument("--dark", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(args.data_dir, "storage.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
    state = survey(args.responses)
    state["activeView"] = args.view
    entries = {"vellum-forms": {"state": state, "version": 2},
               "vellum-auth": {"state": {"user": {"id": "u1", "name": "Marie Curie", "email": "marie@example.org"},
                                            "isAuthenticated": True}, "version": 0},
               "vellum-theme": {"state": {"isDark": args.dark}, "version": 0}}
    for key, value in entries.items():
        db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", (key, json.dumps(value, ensure_ascii=False)))
    db.commit()


if __name__ == "__main__":
    main()
