# offscreen: the hands-on tools in the Ground world: a crate dragged across the ground and thrown,
# a barrel carried while time is paused, the camera panned, zoomed with the wheel and with a pinch.
scene Ground
frames 2
spawn Crate -2 0.5
spawn Barrel -3.7 0.45
step 1.5
expect errors == 0
expect exists Tools
screenshot drag_ground/01_start.png

# Grab the crate by its top corner and walk it across the ground to the right.
pointer move -1.75 0.75
pointer down -1.75 0.75
frames 2
expect Tools DragTool.isDrag == true
pointer move -0.5 1.5
step 0.3
pointer move 1 2
step 0.3
pointer move 2 2.5
step 0.5
expect Crate position.x near 2 0.5
expect Crate position.y > 1.2
screenshot drag_ground/02_dragged.png

# Fling it to the right and let go: it flies on with the speed it had.
pointer move 2.45 2.5
frames 3
pointer move 2.9 2.5
frames 3
pointer up 2.9 2.5
frames 1
expect Tools DragTool.isDrag == false
expect Crate Rigidbody2D.velocity.x > 3
step 0.2
screenshot drag_ground/03_thrown.png
step 3
expect Crate position.x > 4

# Time stopped: the barrel is carried rigidly; nothing falls when it is let go.
timescale 0
pointer move -3.7 0.45
pointer down -3.7 0.45
frames 2
expect exists "Pause Dragger/Barrel"
pointer move 1 3.45
frames 3
expect "Pause Dragger/Barrel" position.x near 1 0.01
expect "Pause Dragger/Barrel" position.y near 3.45 0.02
screenshot drag_ground/04_carried_paused.png
pointer up 1 3.45
frames 3
expect missing "Pause Dragger"
expect Barrel position.y near 3.45 0.02
timescale 1
step 1.5
expect Barrel position.y < 1

# Pan after the crate: drag on the empty sky; the grabbed point stays under the pointer
# (240 pixels are 4 units at this zoom).
pointer screen move 1000 120
pointer screen down 1000 120
frames 2
pointer screen move 760 160
frames 2
pointer screen up 760 160
frames 2
expect "Main Camera" position.x near 4 0.05
expect "Main Camera" position.y near 5.17 0.05
screenshot drag_ground/05_panned.png

# Zoom in with the wheel about the ground below the crate, then out with a two-finger
# pinch: each 20 pixels of pinch is 2 units of view, and it stops at the limit of 8.
pointer screen move 720 620
frames 1
wheel 3
frames 2
expect "Main Camera" Camera.orthographicSize near 4.2 0.01
screenshot drag_ground/06_wheel_zoom.png
touch screen begin 0 560 360
touch screen begin 1 720 360
frames 2
touch screen move 0 570 360
touch screen move 1 710 360
frames 1
expect "Main Camera" Camera.orthographicSize near 6.2 0.01
touch screen move 0 580 360
touch screen move 1 700 360
frames 1
touch screen move 0 590 360
touch screen move 1 690 360
frames 1
expect "Main Camera" Camera.orthographicSize near 8 0.001
touch screen end 0 590 360
touch screen end 1 690 360
step 0.5
expect "Main Camera" CameraMove.enabled == true
screenshot drag_ground/07_pinch_zoom.png
expect errors == 0
