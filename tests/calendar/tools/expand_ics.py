#!/usr/bin/python3
# Reads an iCalendar file with python3-icalendar and expands its events with
# python3-dateutil, as an independent reader: one line per occurrence,
# "summary|local start|UTC start", in the window given as YYYY-MM-DD YYYY-MM-DD.
import sys
from datetime import date, datetime, time, timedelta, timezone

import icalendar
from dateutil import rrule, tz

path, first, last = sys.argv[1], date.fromisoformat(sys.argv[2]), date.fromisoformat(sys.argv[3])
calendar = icalendar.Calendar.from_ical(open(path, 'rb').read())


def zoned(prop):
    value = prop.dt
    if isinstance(value, datetime) and value.tzinfo is None and 'TZID' in prop.params:
        value = value.replace(tzinfo=tz.gettz(prop.params['TZID']))
    if isinstance(value, datetime) and value.tzinfo is not None and 'TZID' in prop.params:
        # Read the wall time again in the zone database's zone of that name.
        value = value.replace(tzinfo=tz.gettz(prop.params['TZID']))
    return value


def key(value):
    return value if isinstance(value, date) and not isinstance(value, datetime) else value.astimezone(timezone.utc)


masters, moved = [], {}
for event in calendar.walk('VEVENT'):
    if 'RECURRENCE-ID' in event:
        moved.setdefault(str(event['UID']), []).append(event)
    else:
        masters.append(event)

lines = []
for event in masters:
    start = zoned(event['DTSTART'])
    starts = [start]
    if 'RRULE' in event:
        rule = event['RRULE'].to_ical().decode()
        starts = list(rrule.rrulestr(rule, dtstart=start if isinstance(start, datetime) else datetime.combine(start, time())))
        if not isinstance(start, datetime):
            starts = [s.date() for s in starts]
    removed = set()
    for exdate in event.get('EXDATE', []) if isinstance(event.get('EXDATE'), list) else [event.get('EXDATE')] if event.get('EXDATE') else []:
        for item in exdate.dts:
            value = item.dt
            if isinstance(value, datetime) and 'TZID' in exdate.params:
                value = value.replace(tzinfo=tz.gettz(exdate.params['TZID']))
            removed.add(key(value))
    shown = []
    for s in starts:
        if key(s) not in removed:
            shown.append((str(event['SUMMARY']), s))
    for instance in moved.get(str(event['UID']), []):
        rid = zoned(instance['RECURRENCE-ID'])
        shown = [(t, s) for (t, s) in shown if key(s) != key(rid)]
        if str(instance.get('STATUS', '')).upper() != 'CANCELLED':
            shown.append((str(instance['SUMMARY']), zoned(instance['DTSTART'])))
    for title, s in shown:
        day = s.date() if isinstance(s, datetime) else s
        if first <= day <= last:
            utc = s.astimezone(timezone.utc).strftime('%Y-%m-%dT%H:%M:%SZ') if isinstance(s, datetime) else s.isoformat()
            local = s.strftime('%Y-%m-%dT%H:%M') if isinstance(s, datetime) else s.isoformat()
            lines.append(f'{title}|{local}|{utc}')
print('\n'.join(sorted(lines)))
