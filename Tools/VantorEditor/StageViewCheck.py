#!/usr/bin/env python3
"""Runs the editor program on a fresh project for the whole scripted move and reads back what
the stand-in rendered of the stage: the take's viewport video through ffprobe and ffmpeg (frames
one second apart differ in more than a tenth of their pixels while the camera moves), the
snapshot's thumbnail from its file (more than 16 colours) and the camera's last view the run
prints, Saved/StageView.png (1600 x 900, more than 16 colours: the 16:9 picture box of a 1920 x 1080
pane less its HUD bands), and the picture of the viewport
tab's window with the plug-in viewport and its HUD, Saved/VantorViewport.png (1920 x 1080, more
than 16 colours)."""
import glob
import os
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1920, 1080


def frame_at(video, seconds):
    """The video's frame at that time as packed RGB bytes."""
    return subprocess.run(["ffmpeg", "-v", "error", "-ss", str(seconds), "-i", video, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          capture_output=True, check=True).stdout


def changed_share(first, second):
    changed = 0
    for index in range(0, len(first), 3):
        if abs(first[index] - second[index]) + abs(first[index + 1] - second[index + 1]) + abs(first[index + 2] - second[index + 2]) > 24:
            changed += 1
    return changed / (len(first) // 3)


def colours(pixels, size):
    return len({pixels[index:index + size] for index in range(0, len(pixels), size)})


def main(program):
    with tempfile.TemporaryDirectory() as session:
        project = os.path.join(session, "project")
        env = dict(os.environ, HOME=session, APPDATA=os.path.join(session, "appdata"), XDG_CONFIG_HOME=os.path.join(session, "config"))
        run = subprocess.run([program, "--project", project, "--seconds", "3"], env=env, capture_output=True, text=True)
        print(run.stdout)
        failures = []
        real = os.path.realpath(project)
        for name, what, width, height in (("StageView.png", "stage view", 1600, 900), ("VantorViewport.png", "viewport tab", WIDTH, HEIGHT)):
            path = os.path.join(real, "Saved", name)
            if run.returncode != 0 or ("pictured in " + path) not in run.stdout:
                failures.append("the run did not report the %s at %s" % (what, path))
                continue
            picture = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True, check=True).stdout
            print("%s: %d bytes, %d colours" % (what, len(picture), colours(picture, 3)))
            if len(picture) != width * height * 3 or colours(picture, 3) <= 16:
                failures.append("the %s is not a %d x %d picture of the stage" % (what, width, height))

        videos = glob.glob(os.path.join(real, "Recordings", "*.mp4"))
        if len(videos) != 1:
            failures.append("expected one take video, found %s" % videos)
        else:
            probe = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries", "stream=width,height,nb_read_frames",
                                    "-of", "csv=p=0", videos[0]], capture_output=True, text=True, check=True).stdout.strip()
            width, height, frames = (int(value) for value in probe.split(","))
            share = changed_share(frame_at(videos[0], 0.5), frame_at(videos[0], 1.5))
            print("take video: %d x %d, %d frames; %.1f%% of the pixels change from 0.5 s to 1.5 s" % (width, height, frames, share * 100.0))
            if frames < 60 or share <= 0.10:
                failures.append("the take video does not show the move")

        # The opening framing's snapshot and the one taken after the take.
        snapshots = sorted(glob.glob(os.path.join(real, "Snapshots", "*.snap")))
        if len(snapshots) != 2:
            failures.append("expected two snapshot files, found %s" % snapshots)
        for snapshot in snapshots:
            # "SNA_", the u64 byte count of the thumbnail's RGBA pixels, the pixels.
            with open(snapshot, "rb") as file:
                data = file.read()
            count = struct.unpack("<Q", data[4:12])[0] if data[:4] == b"SNA_" else 0
            thumbnail = colours(data[12:12 + count], 4)
            print("snapshot %s thumbnail: %d bytes, %d colours" % (os.path.basename(snapshot), count, thumbnail))
            if count == 0 or thumbnail <= 16:
                failures.append("the snapshot %s's thumbnail does not show the stage" % os.path.basename(snapshot))

        for failure in failures:
            print(failure, file=sys.stderr)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
