"""A phone of a team, as the buzzer page is one, for the Windows tests: fetches the page from a
join address, joins a team over the game's WebSocket, answers the game's clock syncs for a while,
presses once, and prints every state the game sends until the game says who was first.

    phone_client.py ADDRESS TEAM [SYNC_SECONDS]

ADDRESS is http://HOST:PORT/CODE as the game prints it, TEAM 0 to 3 (A to D). Prints one line a
step: "page <status> <bytes> csp", "page/page.js ...", "joined <team>", "pressed", "state <state>"; the status is 0 once a state
"first" or "late" came back, 1 otherwise.
"""
import json
import sys
import time
import urllib.request

import websocket  # Debian's python3-websocket


def main():
    address, team = sys.argv[1].rstrip("/"), int(sys.argv[2])
    sync_seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
    # The page and its script, each with the policy that keeps out any other code.
    for name in ("", "/page.js"):
        with urllib.request.urlopen(address + name, timeout=20) as page:
            body = page.read()
            policy = "csp" if "script-src 'self'" in page.headers.get(
                "Content-Security-Policy", "") else "no-csp"
            print("page" + name, page.status, len(body), policy, flush=True)
    socket = websocket.create_connection(
        address.replace("http://", "ws://", 1) + "/ws", timeout=20)
    phone = "wine-test-phone-%d" % team
    socket.send(json.dumps({"t": "join", "team": team, "phone": phone}))
    now_ms = lambda: time.monotonic() * 1000.0
    pressed = False
    synced_until = time.monotonic() + sync_seconds
    deadline = time.monotonic() + sync_seconds + 30
    while time.monotonic() < deadline:
        socket.settimeout(0.2)
        try:
            message = json.loads(socket.recv())
        except websocket.WebSocketTimeoutException:
            message = None
        if message and message.get("t") == "sync":
            socket.send(json.dumps({"t": "sync", "s": message["s"], "c": now_ms()}))
        elif message and message.get("t") == "joined":
            print("joined", message.get("team"), flush=True)
        elif message and message.get("t") == "state":
            print("state", message.get("state"), flush=True)
            if pressed and message.get("state") in ("first", "late"):
                return 0
        if not pressed and time.monotonic() >= synced_until:
            socket.send(json.dumps({"t": "press", "c": now_ms()}))
            pressed = True
            print("pressed", flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main())
