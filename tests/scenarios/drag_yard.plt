# offscreen: the hands-on tools in a ground world: a crate dragged across and thrown, a barrel
# carried while time is paused, the camera panned, zoomed with the wheel and with a two-finger pinch.
scene ToolsYard
frames 2
spawn Crate -6 0.5
spawn Barrel -7.5 0.45
step 1.5
expect errors == 0
screenshot drag/01_start.png

# Grab the crate by its top corner and walk it across the ground to the right.
pointer move -5.75 0.75
pointer down -5.75 0.75
frames 2
expect Tools DragTool.isDrag == true
pointer move -4 1.5
step 0.3
pointer move -2 2
step 0.3
pointer move 0 2.5
step 0.5
expect Crate position.x near 0 0.5
expect Crate position.y > 1.2
screenshot drag/02_dragged.png

# Fling it up and to the right and let go: it flies on with the speed it had.
pointer move 0.45 2.5
frames 3
pointer move 0.9 2.5
frames 3
pointer up 0.9 2.5
frames 1
expect Tools DragTool.isDrag == false
expect Crate Rigidbody2D.velocity.x > 3
step 0.2
screenshot drag/03_thrown.png
step 3
expect Crate position.x > 6

# Time stopped: the barrel is carried rigidly; nothing falls when it is let go.
timescale 0
pointer move -7.5 0.45
pointer down -7.5 0.45
frames 2
expect exists "Pause Dragger/Barrel"
pointer move -3 3.45
frames 3
expect "Pause Dragger/Barrel" position.x near -3 0.01
expect "Pause Dragger/Barrel" position.y near 3.45 0.02
screenshot drag/04_carried_paused.png
pointer up -3 3.45
frames 3
expect missing "Pause Dragger"
expect Barrel position.y near 3.45 0.02
timescale 1
step 1.5
expect Barrel position.y < 1

# Pan after the crate: drag on the empty sky; the grabbed point stays under the pointer
# (576 pixels are 8 units at this zoom).
pointer screen move 1000 600
pointer screen down 1000 600
frames 2
pointer screen move 424 560
frames 2
pointer screen up 424 560
frames 2
expect "Main Camera" position.x near 8 0.05
expect "Main Camera" position.y near 3.56 0.05
screenshot drag/05_panned.png

# Zoom in with the wheel about the crate, then out with a two-finger pinch.
pointer screen move 755 160
frames 1
wheel 3
frames 2
expect "Main Camera" Camera.orthographicSize near 3.5 0.01
screenshot drag/06_wheel_zoom.png
touch screen begin 0 560 360
touch screen begin 1 720 360
frames 2
touch screen move 0 600 360
touch screen move 1 680 360
frames 2
expect "Main Camera" Camera.orthographicSize > 6
touch screen end 0 600 360
touch screen end 1 680 360
step 0.5
expect "Main Camera" CameraMove.enabled == true
screenshot drag/07_pinch_zoom.png
expect errors == 0
