// The server's API: JSON in and out, files as blobs, refusals as RFC 9457 problems.
export class ApiError extends Error {
  constructor(status, problem) {
    super(problem.detail || problem.title || `HTTP ${status}`);
    this.status = status;
    this.problem = problem;
  }
}

function fileNameOf(response, fallback) {
  const disposition = response.headers.get('Content-Disposition') || '';
  const star = /filename\*=UTF-8''([^;]+)/i.exec(disposition);
  if (star) return decodeURIComponent(star[1]);
  const plain = /filename="?([^";]+)"?/i.exec(disposition);
  return plain ? plain[1] : fallback;
}

// call('/api/v1/calculate', {json: {...}}) → the answer's JSON; {as: 'file'} → {blob, name};
// {as: 'response'} → the response itself (a stream). Raises ApiError for a refusal.
export async function call(path, { method, json, body, type, as = 'json', signal } = {}) {
  const headers = { Accept: as === 'json' ? 'application/json' : '*/*' };
  let payload = body;
  if (json !== undefined) {
    headers['Content-Type'] = 'application/json';
    payload = JSON.stringify(json);
  } else if (type) {
    headers['Content-Type'] = type;
  }
  const response = await fetch(path, {
    method: method || (payload === undefined ? 'GET' : 'POST'),
    headers,
    body: payload,
    credentials: 'same-origin',
    signal,
  });
  if (response.status === 401 && path !== '/api/v1/login' && path !== '/api/v1/me') {
    // The session ended (signed out elsewhere, expired, the server restarted): sign in again.
    window.dispatchEvent(new Event('rurozorer-signed-out'));
  }
  if (!response.ok) {
    let problem = {};
    try {
      problem = await response.json();
    } catch {
      problem = { title: response.statusText };
    }
    throw new ApiError(response.status, problem);
  }
  if (as === 'response') return response;
  if (as === 'file') return { blob: await response.blob(), name: fileNameOf(response, path.split('/').pop()) };
  if (response.status === 204) return null;
  return response.json();
}

// Data files built with the page (the form, the texts).
export async function data(name) {
  const response = await fetch(`data/${name}`, { credentials: 'same-origin' });
  if (!response.ok) throw new ApiError(response.status, { detail: `data/${name}` });
  return response.json();
}

// Hands a file to the browser as a download.
export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
