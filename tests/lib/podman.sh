# shellcheck shell=bash
# podman as the tests run it: with runc (crun cannot in this sandbox), with
# limits that root in a container may not raise, with no network (the
# program needs none, and a chroot has no firewall to set up), and with
# storage of the test's own in DIR. Writes DIR/containers.conf and
# DIR/storage.conf, which CONTAINERS_CONF and CONTAINERS_STORAGE_CONF are to
# name.
#   podman_settings DIR
podman_settings()
{
	cat >"$1/containers.conf" <<-EOF
		[containers]
		default_ulimits = ["nofile=20000:20000", "nproc=32768:32768"]
		netns = "none"
		[engine]
		runtime = "runc"
		events_logger = "none"
		tmp_dir = "$1/tmp"
	EOF
	cat >"$1/storage.conf" <<-EOF
		[storage]
		driver = "vfs"
		graphroot = "$1/storage"
		runroot = "$1/run"
	EOF
}
