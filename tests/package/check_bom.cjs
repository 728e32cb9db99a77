// A CycloneDX bill of materials is valid against the official schema of the
// version it declares (1.6 or later), by the CycloneDX project's own strict
// validator; every licence expression is SPDX's, every package URL parses,
// each of Debian's names its release and the source package it is built from
// (what Debian's advisories name), and the program's SHA-256 is that of the
// archive it describes. Each pair given is checked, in one process: the
// validator's start and its schemas' compiling cost more than a check.
//   NODE_PATH=VALIDATOR/node_modules node check_bom.cjs BOM ARCHIVE [BOM ARCHIVE]...
'use strict'
const crypto = require('node:crypto')
const fs = require('node:fs')
const CDX = require('@cyclonedx/cyclonedx-library')
const parseSpdx = require('spdx-expression-parse')
const { PackageURL } = require('packageurl-js')

// Each version's validator, made once.
const validators = new Map()
function validatorFor (version) {
  if (!validators.has(version)) {
    validators.set(version, new CDX.Validation.JsonStrictValidator(version))
  }
  return validators.get(version)
}

async function problemsOf (bomPath, archivePath) {
  const text = fs.readFileSync(bomPath, 'utf8')
  const bom = JSON.parse(text)
  const version = bom.specVersion
  const minor = /^1\.([0-9]+)$/.exec(version)?.[1]
  if (minor === undefined || Number(minor) < 6) {
    return [`specVersion ${version} is not CycloneDX 1.6 or later`]
  }
  const problems = []
  let invalid
  try {
    invalid = await validatorFor(version).validate(text)
  } catch (error) {
    if (!(error instanceof CDX.Validation.NotImplementedError)) throw error
    return [`specVersion ${version} is not one CycloneDX publishes a schema for`]
  }
  if (invalid !== null) {
    const errors = Array.isArray(invalid) ? invalid : [invalid]
    for (const error of errors) {
      problems.push(`not valid against CycloneDX ${version}: ${error.instancePath ?? ''} ${error.message ?? JSON.stringify(error)}`)
    }
  }
  const described = [bom.metadata?.component, ...(bom.components ?? [])].filter(Boolean)
  for (const component of described) {
    for (const choice of component.licenses ?? []) {
      if (choice.expression === undefined) continue
      try {
        parseSpdx(choice.expression)
      } catch (error) {
        problems.push(`${component.name}: "${choice.expression}" is not an SPDX expression (${error.message})`)
      }
    }
    if (component.purl === undefined) {
      problems.push(`${component.name} has no package URL`)
      continue
    }
    let purl
    try {
      purl = PackageURL.fromString(component.purl)
    } catch (error) {
      problems.push(`${component.name}: ${component.purl} is not a package URL (${error.message})`)
      continue
    }
    if (purl.type === 'deb' && purl.namespace === 'debian') {
      const qualifiers = purl.qualifiers ?? {}
      if (!/^debian-[0-9]+$/.test(qualifiers.distro ?? '')) {
        problems.push(`${component.name}: ${component.purl} names no Debian release (distro=debian-N)`)
      }
      if (qualifiers.arch !== 'source' && !qualifiers.upstream) {
        problems.push(`${component.name}: ${component.purl} names no source package (upstream=)`)
      }
    }
  }
  const sha256 = crypto.createHash('sha256').update(fs.readFileSync(archivePath)).digest('hex')
  const named = (bom.metadata?.component?.hashes ?? []).filter(h => h.alg === 'SHA-256').map(h => h.content)
  if (named.length !== 1 || named[0] !== sha256) {
    problems.push(`names SHA-256 ${named.join(', ') || 'none'}, but the archive's is ${sha256}`)
  }
  return problems
}

async function main (pairs) {
  if (pairs.length === 0 || pairs.length % 2 !== 0) {
    console.error('usage: check_bom.cjs BOM ARCHIVE [BOM ARCHIVE]...')
    return 2
  }
  let status = 0
  for (let i = 0; i < pairs.length; i += 2) {
    const bomPath = pairs[i]
    let problems
    try {
      problems = await problemsOf(bomPath, pairs[i + 1])
    } catch (error) {
      problems = [error.stack]
    }
    for (const problem of problems) console.error(`FAIL: ${bomPath}: ${problem}`)
    if (problems.length > 0) status = 1
  }
  return status
}

main(process.argv.slice(2)).then(status => { process.exitCode = status })
