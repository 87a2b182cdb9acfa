// A vfile reporter for .ci/docs/links: one line for each link that a plugin
// faults, "PAGE:LINE: URL: REASONS", PAGE the page's absolute path, URL the
// link as written (links-inside.mjs keeps it), the reasons of one link
// joined; a fault of no link (a page that cannot be read or parsed) is
// "PAGE: REASON". Nothing for a clean page.
import path from 'node:path'

export default function report(files) {
  const lines = []
  for (const file of files) {
    const page = path.resolve(file.cwd, file.path)
    const links = file.data.links || new Map()
    const faults = new Map()
    const messages = [...file.messages].sort((a, b) => (a.line ?? 0) - (b.line ?? 0) || (a.column ?? 0) - (b.column ?? 0))
    for (const message of messages) {
      const key = message.line ? message.line + ':' + message.column : ''
      if (!faults.has(key)) faults.set(key, {line: message.line, reasons: []})
      const cause = message.cause instanceof Error ? ': ' + message.cause.message.trim().replace(/\s*\n\s*/g, ' ') : ''
      faults.get(key).reasons.push(message.reason + cause)
    }
    for (const [key, fault] of faults) {
      const where = fault.line ? page + ':' + fault.line + ': ' + (links.get(key) ?? '?') : page
      lines.push('links: ' + where + ': ' + fault.reasons.join('; '))
    }
  }
  return lines.join('\n')
}
