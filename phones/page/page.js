'use strict';
// The buzzer: choose a team, then press. The game judges presses by the phone's own clock, so
// a press is stamped before anything else happens, and the game's syncs are answered at once.
(() => {
  const code = location.pathname.split('/')[1];
  const $ = (id) => document.getElementById(id);
  const names = ['Aチーム', 'Bチーム', 'Cチーム', 'Dチーム'];
  let team = localStorage.getItem('team');
  let phone = localStorage.getItem('phone');
  if (!phone) {
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    phone = btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    localStorage.setItem('phone', phone);
  }
  let socket = null;
  let joined = false;
  let removed = false;
  let retryMs = 500;
  let retryTimer = null;
  let wakeLock = null;
  let lastHeard = 0;

  const send = (message) => {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  };
  const showState = (text, waiting) => {
    $('state').textContent = text;
    $('press').classList.toggle('waiting', waiting);
  };
  const stateText = (m) => ({
    closed: '待機中',
    open: '受付中',
    resting: '休み',
    otherFirst: `${names[m.first] ?? ''}が先に押しました`,
    first: '一番',
    late: `${(m.lateMs / 1000).toFixed(3)}秒遅れ`,
    checking: 'ボタン確認中',
  })[m.state] ?? '';

  const showTeamPage = () => {
    const chosen = team !== null;
    $('choose').hidden = chosen;
    $('buzzer').hidden = !chosen;
    document.body.dataset.team = chosen ? team : '';
    if (chosen) $('name').textContent = names[team];
    document.querySelectorAll('.team').forEach((b) => { b.textContent = names[b.dataset.team]; });
  };

  const keepAwake = async () => {
    try {
      if ('wakeLock' in navigator && !wakeLock && document.visibilityState === 'visible') {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      }
    } catch (e) { wakeLock = null; }
  };

  const join = () => {
    if (team !== null) send({ t: 'join', team: Number(team), phone });
  };

  const onMessage = (m) => {
    lastHeard = performance.now();
    if (m.t === 'sync') send({ t: 'sync', s: m.s, c: performance.now() });
    else if (m.t === 'teams') { m.names.forEach((n, i) => { names[i] = n; }); showTeamPage(); }
    else if (m.t === 'joined') { joined = true; retryMs = 500; showState('待機中', true); }
    else if (m.t === 'state') {
      // The team's colour in full while it may press, and when it was first.
      showState(stateText(m), !['open', 'checking', 'first'].includes(m.state));
      if (m.state === 'first' && navigator.vibrate) navigator.vibrate([80, 60, 80]);
    }
    else if (m.t === 'removed') {
      removed = true;
      $('choose').hidden = true;
      $('buzzer').hidden = true;
      $('removed').hidden = false;
    }
  };

  const connect = () => {
    clearTimeout(retryTimer);
    retryTimer = null;
    if (removed || (socket && socket.readyState <= WebSocket.OPEN)) return;
    joined = false;
    showState('接続中…', true);
    socket = new WebSocket(`ws://${location.host}/${code}/ws`);
    socket.onopen = () => { lastHeard = performance.now(); join(); };
    socket.onmessage = (event) => { try { onMessage(JSON.parse(event.data)); } catch (e) { /* ignored */ } };
    socket.onclose = () => {
      socket = null;
      joined = false;
      if (removed) return;
      showState('接続中…', true);
      retryTimer = setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 8000);
    };
  };

  const press = (event) => {
    const c = performance.now();
    event.preventDefault();
    if (!joined) return;
    send({ t: 'press', c });
    if (navigator.vibrate) navigator.vibrate(40);
  };

  document.querySelectorAll('.team').forEach((button) => {
    button.addEventListener('click', () => {
      team = button.dataset.team;
      localStorage.setItem('team', team);
      showTeamPage();
      if (joined || (socket && socket.readyState === WebSocket.OPEN)) join();
      keepAwake();
    });
  });
  $('change').addEventListener('click', () => {
    team = null;
    localStorage.removeItem('team');
    showTeamPage();
  });
  $('press').addEventListener(window.PointerEvent ? 'pointerdown' : 'touchstart', press);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') { retryMs = 500; connect(); keepAwake(); }
  });
  window.addEventListener('online', () => { retryMs = 500; connect(); });
  // The game syncs twice a second: a connection silent for longer than a few seconds is dead
  // (the phone slept, the Wi-Fi changed) even if the browser has not noticed yet.
  setInterval(() => {
    if (socket && socket.readyState === WebSocket.OPEN && performance.now() - lastHeard > 3000) {
      socket.close();
    }
  }, 1000);

  showTeamPage();
  connect();
  keepAwake();
})();
