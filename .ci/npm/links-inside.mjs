// A remark plugin for what remark-validate-links does not check: every
// link, image and definition of a page that names a file names one below
// the root (the folder remark runs in, file.cwd), so that it resolves where
// the files ship. remark-validate-links follows a relative link out of the
// root and finds the file there, and skips an absolute path unless the
// repository is on a Git host it knows; no maintained tool checks either.
// Each link's URL is kept by its place in file.data.links for the reporter
// (links-report.mjs), whose line then names the link as written.
import fs from 'node:fs'
import path from 'node:path'

// Has a scheme (https:, mailto:) or is network-path (//host): no file.
const remote = /^([a-z][a-z0-9+.-]*:|\/\/)/i

// real PATH: PATH with its links resolved, as far as it exists.
function real(target) {
  const rest = []
  for (let at = target; ; at = path.dirname(at)) {
    try {
      return path.join(fs.realpathSync(at), ...rest)
    } catch {
      if (at === path.dirname(at)) return target
      rest.unshift(path.basename(at))
    }
  }
}

export default function linksInside() {
  return function (tree, file) {
    const root = real(file.cwd)
    const page = path.resolve(file.cwd, file.path)
    const links = new Map()
    file.data.links = links
    visit(tree)

    // visit NODE: checks the URL of NODE and of every node below it.
    function visit(node) {
      for (const child of node.children || []) visit(child)
      if (typeof node.url !== 'string' || !node.position) return
      const url = node.url
      const place = {place: node.position, source: 'links'}
      links.set(node.position.start.line + ':' + node.position.start.column, url)
      if (/^file:/i.test(url) || (url.startsWith('/') && !url.startsWith('//'))) {
        file.message('is an absolute path, which names no file of the folder', {...place, ruleId: 'absolute'})
      } else if (!remote.test(url) && !url.startsWith('#')) {
        const local = decodeURIComponent(url.replace(/[?#].*$/s, ''))
        const inside = path.relative(root, real(path.resolve(path.dirname(page), local)))
        if (inside === '..' || inside.startsWith('..' + path.sep) || path.isAbsolute(inside)) {
          file.message('resolves outside ' + file.cwd, {...place, ruleId: 'outside'})
        }
      }
    }
  }
}
