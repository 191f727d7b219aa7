#!/usr/bin/env python3
"""Seeds a data folder with a signed-in user and a Tasks board of N tasks in 4 columns,
for screenshots and timing of the real program.

usage: seed_board.py DATA_DIR [--tasks 60] [--view kanban|list|calendar] [--dark]
then:  QT_QPA_PLATFORM=offscreen nimbeo --data-dir DATA_DIR --route /tasks/x --screenshot out.png
"""
import argparse
import datetime
import json
import os
import random
import sqlite3
import uuid

TITLES = ["Préparer la revue de sprint", "Corriger l'export PDF", "Rédiger la note de version", "Maquette de l'écran d'accueil",
          "Migrer la base clients", "Relancer le fournisseur", "Tests de charge API", "Mettre à jour la documentation",
          "Atelier utilisateurs", "Refonte du menu latéral", "Analyser les retours du support", "Budget du trimestre",
          "Traduction anglaise", "Audit d'accessibilité", "Nettoyer les anciennes branches", "Onboarding de Léa"]
TAGS = ["design", "backend", "urgent", "client", "doc", "qa", "web", "mobile"]
PEOPLE = ["Alice Martin", "Karim", "Sophie", "Lucas", "Inès"]


def iso(dt):
    return dt.strftime("%Y-%m-%dT%H:%M:%S.000Z")


def board(count, view):
    rnd = random.Random(7)
    now = datetime.datetime.now(datetime.timezone.utc)
    today = now.date()
    project = {"id": str(uuid.uuid4()), "name": "Lancement v2", "color": "#6366f1", "icon": "Rocket", "createdAt": iso(now)}
    other = {"id": str(uuid.uuid4()), "name": "Marketing", "color": "#ec4899", "icon": "Target", "createdAt": iso(now)}
    columns = []
    for p in (project, other):
        for order, (title, colour) in enumerate([("À faire", "#64748b"), ("En cours", "#3b82f6"), ("En révision", "#f59e0b"), ("Terminé", "#10b981")]):
            col = {"id": str(uuid.uuid4()), "projectId": p["id"], "title": title, "color": colour, "order": order}
            if p is project and order == 1:
                col["wipLimit"] = 12
            columns.append(col)
    milestone = {"id": str(uuid.uuid4()), "projectId": project["id"], "name": "Bêta publique", "color": "#22c55e",
                 "dueDate": (today + datetime.timedelta(days=20)).isoformat(), "createdAt": iso(now)}
    tasks = []
    mine = [c for c in columns if c["projectId"] == project["id"]]
    for i in range(count):
        col = mine[i % 4] if count <= 100 else mine[rnd.randrange(4)]
        created = now - datetime.timedelta(days=rnd.randrange(0, 7), hours=rnd.randrange(0, 12))
        task = {"id": str(uuid.uuid4()), "projectId": project["id"], "columnId": col["id"],
                "title": TITLES[i % len(TITLES)] + ("" if i < len(TITLES) else " (%d)" % (i // len(TITLES) + 1)),
                "description": "Détails et critères d'acceptation." if i % 3 == 0 else "",
                "priority": ["high", "medium", "low", "none"][i % 4], "tags": rnd.sample(TAGS, i % 4),
                "subtasks": [{"id": str(uuid.uuid4()), "title": "Étape %d" % s, "done": s < (i % 3)} for s in range(i % 5)],
                "color": ["default", "default", "blue", "default", "green", "purple", "default", "orange"][i % 8],
                "order": i // 4, "createdAt": iso(created), "updatedAt": iso(created), "archived": False,
                "pinned": i % 17 == 0, "timeEntries": [{"id": str(uuid.uuid4()), "durationMin": 90, "loggedAt": iso(created)}] if i % 6 == 0 else [],
                "comments": [{"id": str(uuid.uuid4()), "text": "Vu", "author": "Demo", "createdAt": iso(created)}] if i % 5 == 0 else [],
                "activity": [{"id": str(uuid.uuid4()), "type": "created", "createdAt": iso(created)}],
                "blockedBy": [], "blocks": []}
        if i % 3 != 2:
            task["dueDate"] = (today + datetime.timedelta(days=rnd.randrange(-4, 24))).isoformat()
        if i % 4 == 1:
            task["assignee"] = PEOPLE[i % len(PEOPLE)]
        if i % 7 == 0:
            task["recurrence"] = "weekly"
        if i % 5 == 1:
            task["milestoneId"] = milestone["id"]
        tasks.append(task)
    state = {"projects": [project, other], "columns": columns, "tasks": tasks, "milestones": [milestone],
             "selectedProjectId": project["id"], "selectedFilter": "all", "view": view,
             "calendarDate": today.replace(day=1).isoformat()}
    return {"state": state, "version": 2}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("data_dir")
    parser.add_argument("--tasks", type=int, default=60)
    parser.add_argument("--view", default="kanban")
    parser.add_argument("--dark", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(args.data_dir, "storage.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
    entries = {"vellum-tasks": board(args.tasks, args.view),
               "vellum-auth": {"state": {"user": {"id": "u1", "name": "Marie Curie", "email": "marie@example.org"},
                                            "isAuthenticated": True}, "version": 0},
               "vellum-theme": {"state": {"isDark": args.dark}, "version": 0}}
    for key, value in entries.items():
        db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", (key, json.dumps(value, ensure_ascii=False)))
    db.commit()


if __name__ == "__main__":
    main()
